// The uninstall launcher that the demo installer ships as "Uninstall.exe".
// The Windows uninstall entry and the "Uninstall" start-menu shortcut start it
// with "/REMOVE"; it hands the removal to the setup program's copy
// "Veltane_Uninstall.exe" in the Windows folder and exits without waiting, so
// that its own file is not held open longer than needed.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char windows_folder[MAX_PATH];
  UINT length = GetWindowsDirectoryA(windows_folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;

  std::string folder(windows_folder, length);
  if (folder.back() != '\\') folder += '\\';
  std::string command_line = "\"" + folder + "Veltane_Uninstall.exe\" /REMOVE";

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command_line[0], nullptr, nullptr, FALSE, 0,
                      nullptr, folder.c_str(), &startup, &process)) {
    MessageBoxA(nullptr, "Veltane_Uninstall.exe could not be started.",
                "Uninstall", MB_OK | MB_ICONERROR);
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
