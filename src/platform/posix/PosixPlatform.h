// The Linux backend of the platform layer, for the host command-line tools
// and the benchmarks: real files and folders under Windows rules, nothing
// else of Windows.
//
// Callers: the main() of each host tool installs one instance (after
// passing its argv to SetCommandLine); the benchmarks do the same.
//
// What it does:
//  - Files: real Linux files. '\' in a path is read as '/', and paths
//    handed back (current folder, module file name) use '\'. errno becomes
//    a Windows error code once, in PosixNative. Attributes are directory,
//    read-only (no write bit), reparse point (a symbolic link) and, for
//    every plain file, archive (as Windows sets it on any new file). Find
//    patterns take '*' and '?' and match without regard to ASCII case;
//    "." and ".." are listed first, the rest by name. Share modes are
//    ignored. Read-only files refuse writing and deletion
//    with kErrAccessDenied even for root, as Windows does.
//  - System: the module file name from /proc/self/exe, the command line as
//    given to SetCommandLine, %NAME% expansion over getenv, local time via
//    mktime, comparison by ASCII case folding. There is no Windows folder
//    or system folder (empty texts) and no version record (false).
//  - Registry: there is none; reads and opens fail with kErrFileNotFound,
//    writes and creates with kErrAccessDenied.
//  - Shell: nothing is started and no shortcut is written; every call
//    reports failure. OLE does not initialise.
//  - User interface: a message box prints one line "CAPTION: TEXT" on
//    standard error and answers IDOK; no key is ever down; windows are
//    never made (handle 0) and the calls on them do nothing.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace platform::posix {

class PosixFileSystem final : public FileSystem {
 public:
  std::uint32_t GetAttributes(const std::string& path,
                              WinError* error) override;
  WinError SetAttributes(const std::string& path,
                         std::uint32_t attributes) override;
  WinError MakeDirectory(const std::string& path) override;
  WinError RemoveDirectoryAt(const std::string& path) override;
  WinError RemoveFile(const std::string& path) override;
  WinError CopyFileTo(const std::string& from, const std::string& to,
                      bool failIfExists) override;
  WinError MoveFileTo(const std::string& from, const std::string& to) override;
  WinError FindFirst(const std::string& pattern, FindHandle* handle,
                     FindData* data) override;
  WinError FindNext(FindHandle handle, FindData* data) override;
  void FindClose(FindHandle handle) override;
  WinError Open(const std::string& path, std::uint32_t access,
                std::uint32_t share, Disposition disposition,
                FileHandle* handle) override;
  WinError Read(FileHandle handle, void* buffer, std::uint32_t count,
                std::uint32_t* done) override;
  WinError Write(FileHandle handle, const void* buffer, std::uint32_t count,
                 std::uint32_t* done) override;
  WinError Seek(FileHandle handle, std::int64_t offset, SeekOrigin origin,
                std::uint64_t* position) override;
  WinError GetSize(FileHandle handle, std::uint64_t* size) override;
  WinError SetLastWriteTime(FileHandle handle, FileTime time) override;
  WinError GetLastWriteTime(FileHandle handle, FileTime* time) override;
  WinError Close(FileHandle handle) override;
  std::string CurrentDirectory() override;
  WinError ChangeDirectory(const std::string& path) override;
};

class PosixRegistry final : public Registry {
 public:
  WinError OpenKey(RegKey base, const std::string& subKey, std::uint32_t access,
                   RegKey* key) override;
  WinError CreateKey(RegKey base, const std::string& subKey,
                     std::uint32_t access, RegKey* key) override;
  WinError QueryValue(RegKey key, const std::string& name, std::uint32_t* type,
                      void* data, std::uint32_t* size) override;
  WinError SetValue(RegKey key, const std::string& name, std::uint32_t type,
                    const void* data, std::uint32_t size) override;
  WinError DeleteValue(RegKey key, const std::string& name) override;
  WinError EnumKey(RegKey key, std::uint32_t index, std::string* name) override;
  WinError QueryInfoKey(RegKey key, RegKeyInfo* info) override;
  WinError DeleteKey(RegKey base, const std::string& subKey) override;
  WinError CloseKey(RegKey key) override;
};

class PosixSystem final : public System {
 public:
  // The text GetCommandLineA would give for this argv: each argument
  // separated by a blank, quoted when it is empty or holds blanks, tabs or
  // quotes.
  void SetCommandLine(int argc, const char* const* argv);

  std::string WindowsDirectory() override;
  std::string SystemDirectory() override;
  std::string ModuleFileName() override;
  std::string CommandLine() override;
  bool GetVersionRecord(VersionRecord* record) override;
  std::uint32_t ExpandEnvironment(const std::string& source, char* destination,
                                  std::uint32_t size) override;
  bool LocalSystemTimeToFileTime(const SystemTime& local,
                                 FileTime* utc) override;
  int CompareTextIgnoreCase(const std::string& a,
                            const std::string& b) override;
  // Windows-1252: the host tools' names are stored in it.
  const winrules::CodePage& AnsiCodePage() override { return codePage_; }
  SystemTime LocalTimeNow() override;
  // Root counts as an administrator.
  bool IsElevated() override;
  std::string ErrorText(WinError error) override;
  // The host tools run one at a time: no other process ever holds a mutex.
  WinError AcquireNamedMutex(const std::string& name,
                             MutexHandle* handle) override;
  void ReleaseNamedMutex(MutexHandle handle) override;
  bool NamedMutexExists(const std::string& name) override;

 private:
  std::string commandLine_;
  winrules::CodePage codePage_;
  // The last conversion: an extraction converts the same time for member
  // after member, and mktime looks the zone file up on every call.
  SystemTime lastLocal_;
  FileTime lastUtc_ = 0;
  bool lastValid_ = false;
};

class PosixShell final : public Shell {
 public:
  WinError CreateProcessWithCommandLine(const std::string& commandLine,
                                        int show, std::uint32_t creationFlags,
                                        ProcessHandle* process) override;
  std::uint32_t WinExecCommand(const std::string& commandLine,
                               int show) override;
  std::intptr_t ShellExecuteVerb(WindowHandle owner, const std::string& verb,
                                 const std::string& file,
                                 const std::string& parameters,
                                 const std::string& directory,
                                 int show) override;
  WinError ShellExecuteExtended(const ShellExecuteRequest& request,
                                ProcessHandle* process) override;
  WinError WaitForProcessExit(ProcessHandle process,
                              std::uint32_t* exitCode) override;
  bool ShellDispatchExecute(const std::string& program,
                            const std::string& parameters) override;
  std::int32_t SaveShellLink(const ShellLink& link,
                             const std::string& path) override;
  WindowHandle FindTopWindow(const std::string& className,
                             const std::string& title) override;
  bool InitializeOle() override;
  void UninitializeOle() override;
};

// Not final: a host tool that runs the ZIP engine may keep the boxes
// instead (tools/common/RecordingPlatform.h).
class PosixUserInterface : public UserInterface {
 public:
  int ShowMessageBox(WindowHandle owner, const std::string& text,
                     const std::string& caption, std::uint32_t type) override;
  WindowHandle DesktopWindow() override;
  Rect WindowRect(WindowHandle window) override;
  std::int16_t AsyncKeyState(int virtualKey) override;
  void PumpWaitingMessages() override;
  WindowHandle CreatePlainWindow(std::uint32_t exStyle,
                                 const std::string& className,
                                 const std::string& text, std::uint32_t style,
                                 int x, int y, int width, int height,
                                 WindowHandle parent, int id) override;
  void ShowWindowCommand(WindowHandle window, int command) override;
  void RepaintWindow(WindowHandle window) override;
  void SetText(WindowHandle window, const std::string& text) override;
};

class PosixPlatform final : public Platform {
 public:
  FileSystem& Files() override { return files_; }
  Registry& Reg() override { return registry_; }
  System& Sys() override { return system_; }
  Shell& Shl() override { return shell_; }
  UserInterface& Ui() override { return ui_; }

  // The tool's main passes its argv here before anything reads
  // Sys().CommandLine().
  void SetCommandLine(int argc, const char* const* argv) {
    system_.SetCommandLine(argc, argv);
  }

 private:
  PosixFileSystem files_;
  PosixRegistry registry_;
  PosixSystem system_;
  PosixShell shell_;
  PosixUserInterface ui_;
};

}  // namespace platform::posix
