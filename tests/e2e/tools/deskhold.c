/* Test helper for the runs under Wine: keeps the prefix's desktop open.
 *
 *   deskhold.exe
 *
 * Wine closes a desktop about a second after the last program that used it
 * ends. Under emulation a program started in that second finds the desktop
 * going away: its windows and message boxes never appear, and it carries on
 * as if the user had answered. Owning a window, even a hidden one, makes
 * this program a user of the desktop, so the desktop stays until the
 * prefix's server is stopped. Prints "ready" once it holds the desktop;
 * exit status 1 when it could not. */
#include <windows.h>
#include <stdio.h>

int main(void) {
  HWND window = CreateWindowExA(0, "STATIC", "desktop holder", WS_POPUP, 0, 0,
                                1, 1, NULL, NULL, GetModuleHandleA(NULL), NULL);
  if (!window) return 1;
  printf("ready\n");
  fflush(stdout);
  MSG message;
  while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
