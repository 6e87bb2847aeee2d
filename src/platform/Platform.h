// The platform layer: everything the installer programs ask of Windows,
// grouped as five services behind one process-wide instance.
//
// Callers: every module of src/sysutil, src/pak, src/unzip, src/setup and
// src/stub, and the tools. The instance is installed once per process by a
// program's entry (win32 or posix backend) or by a test fixture (sim).
//
// Contract, for every backend:
//  - Paths are 8-bit ANSI with '\' as separator; names compare without
//    regard to the case of ASCII letters and keep the case they were made in.
//  - Operations that Windows reports through GetLastError return a Windows
//    system error code here (kErrSuccess on success). Out-arguments are valid
//    only on success. Each backend translates its native errors once, at its
//    boundary, into these codes.
//  - Nothing here throws.
//
// Only win32/ folders include <windows.h>: this backend's, and a program's
// own for its windows (scripts/checks/00-layering.sh). Method names
// deliberately avoid the names that <windows.h> turns into macros
// (DeleteFile, CreateDirectory, MessageBox, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "winrules/CodePage.h"

namespace platform {

// --- Windows system error codes that the programs and tests meet ----------
using WinError = std::uint32_t;
constexpr WinError kErrSuccess = 0;
constexpr WinError kErrFileNotFound = 2;
constexpr WinError kErrPathNotFound = 3;
constexpr WinError kErrAccessDenied = 5;
constexpr WinError kErrInvalidHandle = 6;
constexpr WinError kErrNoMoreFiles = 18;
constexpr WinError kErrSharingViolation = 32;
constexpr WinError kErrFileExists = 80;
constexpr WinError kErrInvalidParameter = 87;
constexpr WinError kErrDiskFull = 112;
constexpr WinError kErrInvalidName = 123;
constexpr WinError kErrDirNotEmpty = 145;
constexpr WinError kErrAlreadyExists = 183;
constexpr WinError kErrMoreData = 234;
constexpr WinError kErrNoMoreItems = 259;
constexpr WinError kErrBadPathName = 161;
constexpr WinError kErrFilenameTooLong = 206;
constexpr WinError kErrCancelled = 1223;  // the user refused the consent prompt

// HRESULT_FROM_WIN32 of an error other than kErrSuccess: how COM objects
// such as the shell link report a file error.
constexpr std::int32_t HresultFromWinError(WinError error) {
  return static_cast<std::int32_t>(0x80070000u | (error & 0xFFFFu));
}

// --- Files and folders -------------------------------------------------------
// FILE_ATTRIBUTE_* values.
constexpr std::uint32_t kAttrReadOnly = 0x01;
constexpr std::uint32_t kAttrHidden = 0x02;
constexpr std::uint32_t kAttrSystem = 0x04;
constexpr std::uint32_t kAttrVolume = 0x08;
constexpr std::uint32_t kAttrDirectory = 0x10;
constexpr std::uint32_t kAttrArchive = 0x20;
constexpr std::uint32_t kAttrNormal = 0x80;
constexpr std::uint32_t kAttrReparsePoint = 0x400;  // junction or symbolic link
constexpr std::uint32_t kInvalidAttributes = 0xFFFFFFFFu;

// GENERIC_READ / GENERIC_WRITE, and FILE_APPEND_DATA: every write goes to
// the end of the file, also when another process appends to it too.
constexpr std::uint32_t kAccessRead = 0x80000000u;
constexpr std::uint32_t kAccessWrite = 0x40000000u;
constexpr std::uint32_t kAccessAppend = 0x00000004u;
// FILE_SHARE_*; 0 means exclusive.
constexpr std::uint32_t kShareNone = 0;
constexpr std::uint32_t kShareRead = 1;
constexpr std::uint32_t kShareWrite = 2;
constexpr std::uint32_t kShareDelete = 4;

// CreateFile's creation dispositions.
enum class Disposition : std::uint32_t {
  kCreateNew = 1,     // fails with kErrFileExists when present
  kCreateAlways = 2,  // creates or truncates
  kOpenExisting = 3,  // fails with kErrFileNotFound when absent
  kOpenAlways = 4,    // opens or creates
  kTruncateExisting = 5,
};

enum class SeekOrigin : std::uint32_t { kBegin = 0, kCurrent = 1, kEnd = 2 };

using FileHandle = std::intptr_t;
constexpr FileHandle kInvalidFile = -1;
using FindHandle = std::intptr_t;
constexpr FindHandle kInvalidFind = -1;

// 100-nanosecond intervals since 1 January 1601, UTC (a FILETIME).
using FileTime = std::uint64_t;

// Broken-down time as SYSTEMTIME holds it.
struct SystemTime {
  int year = 0, month = 0, dayOfWeek = 0, day = 0;
  int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

struct FindData {
  std::string name;  // the entry's name without its folder
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
  FileTime lastWrite = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // GetFileAttributesA: kInvalidAttributes when the path can't be read; the
  // reason goes to *error when given.
  virtual std::uint32_t GetAttributes(const std::string& path,
                                      WinError* error = nullptr) = 0;
  virtual WinError SetAttributes(const std::string& path,
                                 std::uint32_t attributes) = 0;
  virtual WinError MakeDirectory(const std::string& path) = 0;
  virtual WinError RemoveDirectoryAt(const std::string& path) = 0;
  virtual WinError RemoveFile(const std::string& path) = 0;
  virtual WinError CopyFileTo(const std::string& from, const std::string& to,
                              bool failIfExists) = 0;
  // MoveFileA: renames a file or folder; fails with kErrAlreadyExists when
  // the new name is taken.
  virtual WinError MoveFileTo(const std::string& from,
                              const std::string& to) = 0;

  // FindFirstFileA / FindNextFileA / FindClose. The pattern is a folder path
  // followed by a file pattern with '*' and '?' ("C:\\x\\*.*").
  virtual WinError FindFirst(const std::string& pattern, FindHandle* handle,
                             FindData* data) = 0;
  virtual WinError FindNext(FindHandle handle,
                            FindData* data) = 0;  // kErrNoMoreFiles at the end
  virtual void FindClose(FindHandle handle) = 0;

  // CreateFileA with the given access, share mode and disposition.
  virtual WinError Open(const std::string& path, std::uint32_t access,
                        std::uint32_t share, Disposition disposition,
                        FileHandle* handle) = 0;
  // ReadFile: a short *done is the end of the file, not an error.
  virtual WinError Read(FileHandle handle, void* buffer, std::uint32_t count,
                        std::uint32_t* done) = 0;
  // WriteFile: a full disk gives kErrDiskFull with *done the bytes written.
  virtual WinError Write(FileHandle handle, const void* buffer,
                         std::uint32_t count, std::uint32_t* done) = 0;
  virtual WinError Seek(FileHandle handle, std::int64_t offset,
                        SeekOrigin origin, std::uint64_t* position) = 0;
  virtual WinError GetSize(FileHandle handle, std::uint64_t* size) = 0;
  // SetFileTime with only the last-write time.
  virtual WinError SetLastWriteTime(FileHandle handle, FileTime time) = 0;
  virtual WinError GetLastWriteTime(FileHandle handle, FileTime* time) = 0;
  virtual WinError Close(FileHandle handle) = 0;

  // GetCurrentDirectoryA (no trailing '\' except at a drive root) and
  // SetCurrentDirectoryA.
  virtual std::string CurrentDirectory() = 0;
  virtual WinError ChangeDirectory(const std::string& path) = 0;
};

// --- Registry ----------------------------------------------------------------
using RegKey = std::uintptr_t;
constexpr RegKey kHkeyCurrentUser = 0x80000001u;
constexpr RegKey kHkeyLocalMachine = 0x80000002u;

constexpr std::uint32_t kKeyRead = 0x20019;
constexpr std::uint32_t kKeyAllAccess = 0xF003F;

// REG_* value types.
constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

struct RegKeyInfo {
  std::uint32_t subKeys = 0;
  std::uint32_t maxSubKeyLength = 0;  // characters, without the NUL
  std::uint32_t values = 0;
  std::uint32_t maxValueNameLength = 0;
  std::uint32_t maxValueDataLength = 0;  // bytes
  FileTime lastWrite = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;

  // RegOpenKeyExA / RegCreateKeyExA (REG_OPTION_NON_VOLATILE). An empty
  // subKey opens the base itself. Keys are names separated by '\'.
  virtual WinError OpenKey(RegKey base, const std::string& subKey,
                           std::uint32_t access, RegKey* key) = 0;
  virtual WinError CreateKey(RegKey base, const std::string& subKey,
                             std::uint32_t access, RegKey* key) = 0;
  // RegQueryValueExA. With data == nullptr only *type and *size are set.
  // With a buffer smaller than the value: kErrMoreData and *size the need.
  // An empty name is the key's default value.
  virtual WinError QueryValue(RegKey key, const std::string& name,
                              std::uint32_t* type, void* data,
                              std::uint32_t* size) = 0;
  virtual WinError SetValue(RegKey key, const std::string& name,
                            std::uint32_t type, const void* data,
                            std::uint32_t size) = 0;
  // RegDeleteValueA: kErrFileNotFound when the key has no such value.
  virtual WinError DeleteValue(RegKey key, const std::string& name) = 0;
  // RegEnumKeyExA: kErrNoMoreItems past the last subkey.
  virtual WinError EnumKey(RegKey key, std::uint32_t index,
                           std::string* name) = 0;
  virtual WinError QueryInfoKey(RegKey key, RegKeyInfo* info) = 0;
  // RegDeleteKeyA: deletes a key without subkeys (kErrAccessDenied when it
  // still has some, as the NT family does).
  virtual WinError DeleteKey(RegKey base, const std::string& subKey) = 0;
  virtual WinError CloseKey(RegKey key) = 0;
};

// --- System --------------------------------------------------------------------
// The fields of OSVERSIONINFOA that the programs read.
struct VersionRecord {
  std::uint32_t platformId = 2;  // 1 Windows 95 family, 2 NT family
  std::uint32_t major = 6;
  std::uint32_t minor = 1;
  std::uint32_t build = 7601;
  std::string servicePack;  // szCSDVersion
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

using MutexHandle = std::intptr_t;

class System {
 public:
  virtual ~System() = default;

  virtual std::string WindowsDirectory() = 0;  // GetWindowsDirectoryA
  virtual std::string SystemDirectory() = 0;   // GetSystemDirectoryA
  virtual std::string ModuleFileName() = 0;    // GetModuleFileNameA(NULL)
  virtual std::string CommandLine() = 0;       // GetCommandLineA
  // GetVersionExA: false when the record can't be read.
  virtual bool GetVersionRecord(VersionRecord* record) = 0;
  // ExpandEnvironmentStringsA: returns the characters needed including the
  // NUL, or 0 on failure; writes into destination only when it is big enough.
  virtual std::uint32_t ExpandEnvironment(const std::string& source,
                                          char* destination,
                                          std::uint32_t size) = 0;
  // SystemTimeToFileTime then LocalFileTimeToFileTime: false when the date
  // does not convert (month 0, day 32, ...).
  virtual bool LocalSystemTimeToFileTime(const SystemTime& local,
                                         FileTime* utc) = 0;
  // CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE): <0, 0, >0.
  virtual int CompareTextIgnoreCase(const std::string& a,
                                    const std::string& b) = 0;
  // The code page of every ANSI text the calls take and give, with its lead
  // bytes (GetACP, IsDBCSLeadByteEx): paths are read by character in it.
  virtual const winrules::CodePage& AnsiCodePage() = 0;
  // GetLocalTime.
  virtual SystemTime LocalTimeNow() = 0;
  // Whether the process has administrator rights: from Vista on, whether
  // its token is elevated; before, whether it belongs to Administrators.
  virtual bool IsElevated() = 0;
  // The system's text for an error code (FormatMessageA), without its line
  // end; "" when it has none.
  virtual std::string ErrorText(WinError error) = 0;
  // CreateMutexA with initial ownership: kErrSuccess and *handle, held until
  // ReleaseNamedMutex or the process's end; kErrAlreadyExists when another
  // process holds it (the handle is closed again), kErrAccessDenied when
  // one of another account does.
  virtual WinError AcquireNamedMutex(const std::string& name,
                                     MutexHandle* handle) = 0;
  virtual void ReleaseNamedMutex(MutexHandle handle) = 0;
  // Whether some process holds a handle of the named mutex (OpenMutexA);
  // one that this account may not open exists too.
  virtual bool NamedMutexExists(const std::string& name) = 0;
};

// --- Processes and shell -----------------------------------------------------------
using WindowHandle = std::uintptr_t;  // 0 is no window
using ProcessHandle = std::intptr_t;  // 0 is no process

constexpr int kSwHide = 0;
constexpr int kSwShowNormal = 1;

// SHELLEXECUTEINFOA as RunElevated fills it.
struct ShellExecuteRequest {
  std::uint32_t mask = 0;
  WindowHandle owner = 0;
  std::string verb;  // "runas"
  std::string file;
  bool hasParameters = false;  // false passes a null pointer
  std::string parameters;
  int show = kSwShowNormal;
};

// What an IShellLinkA is given before IPersistFile::Save.
struct ShellLink {
  std::string arguments;
  int showCommand = kSwShowNormal;
  std::string workingDirectory;
  std::string target;
  std::string description;
  std::string iconFile;
  int iconIndex = 0;
  std::uint16_t hotKey = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;

  // CreateProcessA(NULL, commandLine, ..., creationFlags, ...) with
  // STARTF_USESHOWWINDOW: kErrSuccess, or why nothing was started. With
  // process given, the new process's handle, for WaitForProcessExit; without
  // it, the handles are closed at once.
  virtual WinError CreateProcessWithCommandLine(const std::string& commandLine,
                                                int show,
                                                std::uint32_t creationFlags,
                                                ProcessHandle* process) = 0;
  // WinExec: above 31 on success.
  virtual std::uint32_t WinExecCommand(const std::string& commandLine,
                                       int show) = 0;
  // ShellExecuteA; an empty verb is the default action. Above 32 on success.
  virtual std::intptr_t ShellExecuteVerb(WindowHandle owner,
                                         const std::string& verb,
                                         const std::string& file,
                                         const std::string& parameters,
                                         const std::string& directory,
                                         int show) = 0;
  // ShellExecuteExA: kErrSuccess, or why nothing was started (kErrCancelled
  // when the user refused the consent prompt). With process given, the
  // started process's handle (SEE_MASK_NOCLOSEPROCESS), or 0 when the shell
  // handed the start to a program already running.
  virtual WinError ShellExecuteExtended(const ShellExecuteRequest& request,
                                        ProcessHandle* process) = 0;
  // Waits until the process has ended, gives its exit code and closes the
  // handle.
  virtual WinError WaitForProcessExit(ProcessHandle process,
                                      std::uint32_t* exitCode) = 0;
  // Starts a program as the desktop shell's user through the shell's own
  // automation objects (the desktop view's IShellDispatch2::ShellExecute).
  // False when the desktop shell can't be reached; nothing is started then.
  virtual bool ShellDispatchExecute(const std::string& program,
                                    const std::string& parameters) = 0;
  // CoCreateInstance(CLSID_ShellLink) + IPersistFile::Save: an HRESULT,
  // 0 on success.
  virtual std::int32_t SaveShellLink(const ShellLink& link,
                                     const std::string& path) = 0;
  // FindWindowA with both class and title.
  virtual WindowHandle FindTopWindow(const std::string& className,
                                     const std::string& title) = 0;
  virtual bool InitializeOle() = 0;
  virtual void UninitializeOle() = 0;
};

// --- User interface ----------------------------------------------------------------
// MessageBoxA type bits and answers.
constexpr std::uint32_t kMbOk = 0x0;
constexpr std::uint32_t kMbYesNo = 0x4;
constexpr std::uint32_t kMbIconStop = 0x10;  // MB_ICONSTOP, alias MB_ICONERROR
constexpr std::uint32_t kMbIconQuestion = 0x20;
constexpr std::uint32_t kMbIconInformation = 0x40;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

constexpr int kVkEscape = 27;

// Window styles the stub's plain windows use.
constexpr std::uint32_t kWsBorder = 0x00800000u;
constexpr std::uint32_t kWsChild = 0x40000000u;
constexpr std::uint32_t kWsVisible = 0x10000000u;

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  virtual int ShowMessageBox(WindowHandle owner, const std::string& text,
                             const std::string& caption,
                             std::uint32_t type) = 0;
  virtual WindowHandle DesktopWindow() = 0;
  virtual Rect WindowRect(WindowHandle window) = 0;
  // GetAsyncKeyState: the most significant bit set while the key is down.
  virtual std::int16_t AsyncKeyState(int virtualKey) = 0;
  // PeekMessageA(PM_REMOVE) / TranslateMessage / DispatchMessageA until the
  // queue is empty; never waits.
  virtual void PumpWaitingMessages() = 0;
  // CreateWindowExA with a system class ("#32770", "STATIC"); 0 on failure.
  virtual WindowHandle CreatePlainWindow(std::uint32_t exStyle,
                                         const std::string& className,
                                         const std::string& text,
                                         std::uint32_t style, int x, int y,
                                         int width, int height,
                                         WindowHandle parent, int id) = 0;
  virtual void ShowWindowCommand(WindowHandle window, int command) = 0;
  virtual void RepaintWindow(WindowHandle window) = 0;  // UpdateWindow
  virtual void SetText(WindowHandle window, const std::string& text) = 0;
};

// --- The process-wide instance ---------------------------------------------------------
class Platform {
 public:
  virtual ~Platform() = default;
  virtual FileSystem& Files() = 0;
  virtual Registry& Reg() = 0;
  virtual System& Sys() = 0;
  virtual Shell& Shl() = 0;
  virtual UserInterface& Ui() = 0;
};

// Installs the instance that every later call reaches; the caller keeps
// ownership. Passing nullptr uninstalls.
void Install(Platform* instance);
// The installed instance. Calling it with none installed is a programming
// error and aborts.
Platform& Current();

inline FileSystem& Files() { return Current().Files(); }
inline Registry& Reg() { return Current().Reg(); }
inline System& Sys() { return Current().Sys(); }
inline Shell& Shl() { return Current().Shl(); }
inline UserInterface& Ui() { return Current().Ui(); }

}  // namespace platform
