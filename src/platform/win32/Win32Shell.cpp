// Starting processes, the shell's execute calls, top-window lookup and OLE
// start-up through kernel32, shell32, user32 and ole32.
// Part of the win32 backend; see Win32Platform.h. The shell-automation
// launch and the link writer are in their own files.
#include <windows.h>
#include <shellapi.h>
#include <ole2.h>

#include <vector>

#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {

WinError Win32Shell::CreateProcessWithCommandLine(
    const std::string& commandLine, int show, std::uint32_t creationFlags,
    ProcessHandle* process) {
  // CreateProcessA may write into the command line, so it gets a copy.
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE,
                      creationFlags, nullptr, nullptr, &startup, &started)) {
    return LastErrorOrFailure();
  }
  CloseHandle(started.hThread);
  if (process != nullptr)
    *process = reinterpret_cast<ProcessHandle>(started.hProcess);
  else
    CloseHandle(started.hProcess);
  return kErrSuccess;
}

std::uint32_t Win32Shell::WinExecCommand(const std::string& commandLine,
                                         int show) {
  return WinExec(commandLine.c_str(), static_cast<UINT>(show));
}

std::intptr_t Win32Shell::ShellExecuteVerb(
    WindowHandle owner, const std::string& verb, const std::string& file,
    const std::string& parameters, const std::string& directory, int show) {
  // Empty texts are passed as null pointers: a null verb is the default
  // action, and a null folder the caller's current one.
  const HINSTANCE result = ShellExecuteA(
      ToWindow(owner), verb.empty() ? nullptr : verb.c_str(), file.c_str(),
      parameters.empty() ? nullptr : parameters.c_str(),
      directory.empty() ? nullptr : directory.c_str(), show);
  return reinterpret_cast<std::intptr_t>(result);
}

WinError Win32Shell::ShellExecuteExtended(const ShellExecuteRequest& request,
                                          ProcessHandle* process) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask =
      request.mask | (process != nullptr ? SEE_MASK_NOCLOSEPROCESS : 0);
  info.hwnd = ToWindow(request.owner);
  info.lpVerb = request.verb.empty() ? nullptr : request.verb.c_str();
  info.lpFile = request.file.c_str();
  info.lpParameters =
      request.hasParameters ? request.parameters.c_str() : nullptr;
  info.nShow = request.show;
  if (!ShellExecuteExA(&info)) return LastErrorOrFailure();
  if (process != nullptr)
    *process = reinterpret_cast<ProcessHandle>(info.hProcess);
  return kErrSuccess;
}

WinError Win32Shell::WaitForProcessExit(ProcessHandle process,
                                        std::uint32_t* exitCode) {
  const HANDLE handle = ToHandle(process);
  WinError result = kErrSuccess;
  DWORD code = 0;
  if (WaitForSingleObject(handle, INFINITE) == WAIT_FAILED ||
      !GetExitCodeProcess(handle, &code)) {
    result = LastErrorOrFailure();
  } else {
    *exitCode = code;
  }
  CloseHandle(handle);
  return result;
}

WindowHandle Win32Shell::FindTopWindow(const std::string& className,
                                       const std::string& title) {
  return FromWindow(FindWindowA(className.c_str(), title.c_str()));
}

bool Win32Shell::InitializeOle() { return SUCCEEDED(OleInitialize(nullptr)); }

void Win32Shell::UninitializeOle() { OleUninitialize(); }

}  // namespace platform::win32
