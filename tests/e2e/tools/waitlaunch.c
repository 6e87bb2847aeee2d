/* A stand-in for an uninstall launcher that waits for the removal it starts,
 * as such launchers do: put in place of the installed "Uninstall.exe", it
 * starts the Windows folder's "Veltane_Uninstall.exe" with its own
 * arguments, waits for it to end and ends with its exit code. Meanwhile its
 * own file is in use, which the removal must take in its stride. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(int argc, char** argv) {
  char folder[MAX_PATH];
  char command[2 * MAX_PATH];
  STARTUPINFOA startup;
  PROCESS_INFORMATION process;
  DWORD code = 1;
  UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  snprintf(command, sizeof command, "\"%s\\Veltane_Uninstall.exe\" %s", folder,
           argc > 1 ? argv[1] : "");
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, folder,
                      &startup, &process)) {
    fprintf(stderr, "waitlaunch: cannot start %s (error %lu)\n", command,
            (unsigned long)GetLastError());
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return (int)code;
}
