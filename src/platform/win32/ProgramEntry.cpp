// The Windows entry of the setup program and the stub: restricts where DLLs
// are loaded from, installs the Win32 platform instance and runs the
// program's ProgramMain. Linked into each program as platform_win32_entry.
#include <windows.h>

#include "platform/ProgramMain.h"
#include "platform/win32/Win32Platform.h"

namespace {

using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryCall = BOOL(WINAPI*)(LPCSTR);

// A kernel32 function that older releases lack, or null there. Looked up
// at run time: a static import of it would keep the program from starting
// at all on those releases.
template <typename Call>
Call Kernel32Function(const char* name) {
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (kernel == nullptr) return nullptr;
  return reinterpret_cast<Call>(
      reinterpret_cast<void*>(GetProcAddress(kernel, name)));
}

bool IsWindowsVista() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof(version);
  return GetVersionExA(&version) && version.dwMajorVersion == 6 &&
         version.dwMinorVersion == 0;
}

// A program started from a download folder must not load a planted DLL
// from beside itself, so DLLs come from the system folder only. Kernel32
// has SetDefaultDllDirectories only from Windows 7 (or Vista with
// KB2533623); XP SP1 and later at least drop the current folder from the
// search with SetDllDirectoryA(""); Windows 2000 and XP without a service
// pack have neither, and keep their search order. On Vista the restriction
// makes the shell's link object fail, so it is skipped there.
void RestrictDllSearch() {
  if (IsWindowsVista()) return;
  if (const auto setDefault = Kernel32Function<SetDefaultDllDirectoriesCall>(
          "SetDefaultDllDirectories")) {
    setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
  } else if (const auto setDllDirectory =
                 Kernel32Function<SetDllDirectoryCall>("SetDllDirectoryA")) {
    setDllDirectory("");
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  RestrictDllSearch();
  static platform::win32::Win32Platform machine;
  platform::Install(&machine);
  return ProgramMain();
}
