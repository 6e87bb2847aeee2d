// The services Linux has no peer for: the registry, the shell and the user
// interface, each answering as a machine without them would; see
// PosixPlatform.h. Part of the posix backend.
#include <cstdio>

#include "platform/posix/PosixPlatform.h"

namespace platform::posix {
namespace {

// E_NOTIMPL: no shell link object exists here.
constexpr std::int32_t kNotImplemented = static_cast<std::int32_t>(0x80004001u);
// ShellExecuteA's and WinExec's "file not found" answer.
constexpr std::uint32_t kExecFileNotFound = 2;

}  // namespace

WinError PosixRegistry::OpenKey(RegKey, const std::string&, std::uint32_t,
                                RegKey*) {
  return kErrFileNotFound;
}

WinError PosixRegistry::CreateKey(RegKey, const std::string&, std::uint32_t,
                                  RegKey*) {
  return kErrAccessDenied;
}

WinError PosixRegistry::QueryValue(RegKey, const std::string&, std::uint32_t*,
                                   void*, std::uint32_t*) {
  return kErrFileNotFound;
}

WinError PosixRegistry::SetValue(RegKey, const std::string&, std::uint32_t,
                                 const void*, std::uint32_t) {
  return kErrAccessDenied;
}

WinError PosixRegistry::EnumKey(RegKey, std::uint32_t, std::string*) {
  return kErrFileNotFound;
}

WinError PosixRegistry::QueryInfoKey(RegKey, RegKeyInfo*) {
  return kErrFileNotFound;
}

WinError PosixRegistry::DeleteValue(RegKey, const std::string&) {
  return kErrInvalidHandle;
}

WinError PosixRegistry::DeleteKey(RegKey, const std::string&) {
  return kErrFileNotFound;
}

WinError PosixRegistry::CloseKey(RegKey key) {
  // Only the two roots can reach here: no key is ever opened.
  return key == kHkeyCurrentUser || key == kHkeyLocalMachine
             ? kErrSuccess
             : kErrInvalidHandle;
}

WinError PosixShell::CreateProcessWithCommandLine(const std::string&, int,
                                                  std::uint32_t,
                                                  ProcessHandle*) {
  return kErrFileNotFound;
}

std::uint32_t PosixShell::WinExecCommand(const std::string&, int) {
  return kExecFileNotFound;
}

std::intptr_t PosixShell::ShellExecuteVerb(WindowHandle, const std::string&,
                                           const std::string&,
                                           const std::string&,
                                           const std::string&, int) {
  return kExecFileNotFound;
}

WinError PosixShell::ShellExecuteExtended(const ShellExecuteRequest&,
                                          ProcessHandle*) {
  return kErrFileNotFound;
}

WinError PosixShell::WaitForProcessExit(ProcessHandle, std::uint32_t*) {
  return kErrInvalidHandle;
}

bool PosixShell::ShellDispatchExecute(const std::string&, const std::string&) {
  return false;
}

std::int32_t PosixShell::SaveShellLink(const ShellLink&, const std::string&) {
  return kNotImplemented;
}

WindowHandle PosixShell::FindTopWindow(const std::string&, const std::string&) {
  return 0;
}

bool PosixShell::InitializeOle() { return false; }

void PosixShell::UninitializeOle() {}

int PosixUserInterface::ShowMessageBox(WindowHandle, const std::string& text,
                                       const std::string& caption,
                                       std::uint32_t) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return kIdOk;
}

WindowHandle PosixUserInterface::DesktopWindow() { return 0; }

Rect PosixUserInterface::WindowRect(WindowHandle) { return Rect(); }

std::int16_t PosixUserInterface::AsyncKeyState(int) { return 0; }

void PosixUserInterface::PumpWaitingMessages() {}

WindowHandle PosixUserInterface::CreatePlainWindow(std::uint32_t,
                                                   const std::string&,
                                                   const std::string&,
                                                   std::uint32_t, int, int, int,
                                                   int, WindowHandle, int) {
  return 0;
}

void PosixUserInterface::ShowWindowCommand(WindowHandle, int) {}

void PosixUserInterface::RepaintWindow(WindowHandle) {}

void PosixUserInterface::SetText(WindowHandle, const std::string&) {}

}  // namespace platform::posix
