/* Test helper for the end-to-end runs under Wine: runs a program as a
 * deployment tool does, waits for it and prints its whole exit code (a Unix
 * exit status keeps only the low 8 bits of 1603 or 1618).
 *
 *   exitcode.exe PROGRAM [ARGUMENTS...]
 *
 * Prints "exit code N". Exit status 0 when the program ran, 1 when it could
 * not be started, 2 on bad usage. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(void) {
  /* The command line as given, less this program's own token. */
  char* line = GetCommandLineA();
  STARTUPINFOA startup;
  PROCESS_INFORMATION process;
  DWORD code = 0;
  int quoted = 0;
  while (*line && (quoted || (*line != ' ' && *line != '\t'))) {
    if (*line == '"') quoted = !quoted;
    ++line;
  }
  while (*line == ' ' || *line == '\t') ++line;
  if (*line == '\0') {
    fprintf(stderr, "usage: exitcode.exe PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup,
                      &process)) {
    fprintf(stderr, "exitcode: cannot start %s (error %lu)\n", line,
            (unsigned long)GetLastError());
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  printf("exit code %lu\n", (unsigned long)code);
  return 0;
}
