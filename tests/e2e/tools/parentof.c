/* Test helper for the end-to-end runs under Wine: tells which program started
 * a running process, to see whether the installer launched the application
 * from the desktop shell (parent explorer.exe) or by itself.
 * Called by scripts/lib/e2e.sh.
 *
 *   parentof.exe NAME.exe [TIMEOUT_MS]
 *
 * Waits for a process of that file name and prints its parent's file name,
 * or "-" when the parent has already ended. Exit status 0 when the process
 * was found, 1 on timeout, 2 on bad usage. */
#include <windows.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Fills *entry with the first process whose pid or name matches. */
static int FindProcess(DWORD pid, const char *name, PROCESSENTRY32 *entry) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  int found = 0;
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  entry->dwSize = sizeof *entry;
  for (BOOL more = Process32First(snapshot, entry); more; more = Process32Next(snapshot, entry)) {
    found = name ? _stricmp(entry->szExeFile, name) == 0 : entry->th32ProcessID == pid;
    if (found) break;
  }
  CloseHandle(snapshot);
  return found;
}

int main(int argc, char **argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: parentof NAME.exe [TIMEOUT_MS]\n");
    return 2;
  }
  DWORD timeout = argc > 2 ? (DWORD)strtoul(argv[2], NULL, 10) : 20000;
  PROCESSENTRY32 child, parent;
  DWORD start = GetTickCount();
  while (!FindProcess(0, argv[1], &child)) {
    if (GetTickCount() - start >= timeout) return 1;
    Sleep(100);
  }
  if (FindProcess(child.th32ParentProcessID, NULL, &parent))
    printf("%s\n", parent.szExeFile);
  else
    printf("-\n");
  return 0;
}
