// The Windows entry of the setup program and the stub: restricts where DLLs
// are loaded from, installs the Win32 platform instance and runs the
// program's ProgramMain. Linked into each program as platform_win32_entry.
#include <windows.h>

#include "platform/ProgramMain.h"
#include "platform/win32/Win32Platform.h"

namespace {

using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);

bool IsWindowsVista() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof(version);
  return GetVersionExA(&version) && version.dwMajorVersion == 6 &&
         version.dwMinorVersion == 0;
}

// A program started from a download folder must not load a planted DLL
// from beside itself, so DLLs come from the system folder only. Kernel32
// has SetDefaultDllDirectories only from Windows 7 (or Vista with
// KB2533623); older systems at least drop the current folder from the
// search with SetDllDirectoryA(""). On Vista the restriction makes the
// shell's link object fail, so it is skipped there.
void RestrictDllSearch() {
  if (IsWindowsVista()) return;
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto setDefault =
      kernel == nullptr
          ? nullptr
          : reinterpret_cast<SetDefaultDllDirectoriesCall>(
                reinterpret_cast<void*>(
                    GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefault != nullptr) {
    setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
  } else {
    SetDllDirectoryA("");
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  RestrictDllSearch();
  static platform::win32::Win32Platform machine;
  platform::Install(&machine);
  return ProgramMain();
}
