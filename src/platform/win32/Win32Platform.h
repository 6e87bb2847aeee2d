// The real Windows backend of the platform layer: each service method makes
// the one Windows call it is named after (the ANSI "...A" form) and turns
// GetLastError (or the registry's returned status) into a WinError once.
//
// Callers: the Windows entry (ProgramEntry.cpp) installs one instance per
// process; the contract tests run under Wine construct their own.
//
// This header deliberately does not include <windows.h>; only the .cpp files
// of this folder do.
#pragma once

#include <optional>

#include "platform/Platform.h"

namespace platform::win32 {

class Win32FileSystem final : public FileSystem {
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

class Win32Registry final : public Registry {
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

class Win32System final : public System {
 public:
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
  const winrules::CodePage& AnsiCodePage() override;
  SystemTime LocalTimeNow() override;
  bool IsElevated() override;
  std::string ErrorText(WinError error) override;
  WinError AcquireNamedMutex(const std::string& name,
                             MutexHandle* handle) override;
  void ReleaseNamedMutex(MutexHandle handle) override;
  bool NamedMutexExists(const std::string& name) override;

 private:
  std::optional<winrules::CodePage> codePage_;  // read at first use
};

class Win32Shell final : public Shell {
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

class Win32UserInterface final : public UserInterface {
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

class Win32Platform final : public Platform {
 public:
  FileSystem& Files() override { return files_; }
  Registry& Reg() override { return registry_; }
  System& Sys() override { return system_; }
  Shell& Shl() override { return shell_; }
  UserInterface& Ui() override { return ui_; }

 private:
  Win32FileSystem files_;
  Win32Registry registry_;
  Win32System system_;
  Win32Shell shell_;
  Win32UserInterface ui_;
};

}  // namespace platform::win32
