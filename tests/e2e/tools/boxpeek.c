/* Test helper for the end-to-end runs under Wine: waits for a message box,
 * prints what it says and answers it. Called by scripts/lib/e2e.sh.
 *
 *   boxpeek.exe CAPTION [yes|no|ok|cancel|none] [TIMEOUT_MS]
 *
 * A message box is a visible top-level "#32770" window that holds the text
 * control of MessageBox (a STATIC with id 65535); that control tells it apart
 * from the stub's progress windows, which share class and caption. CAPTION
 * "*" matches any caption. Prints "CAPTION<TAB>TEXT" and, unless the answer
 * is "none", presses the button by sending the box the WM_COMMAND that the
 * button itself would send (ids: 1 OK, 2 Cancel, 6 Yes, 7 No). Exit status 0
 * when a box was found, 1 on timeout, 2 on bad usage. */
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

#define MESSAGE_TEXT_ID 65535

struct Search {
  const char *caption;
  HWND found;
};

static int IsMessageBox(HWND window, const char *caption) {
  char class_name[16], title[256];
  if (!IsWindowVisible(window)) return 0;
  if (!GetClassNameA(window, class_name, sizeof class_name)) return 0;
  if (strcmp(class_name, "#32770") != 0) return 0;
  if (!GetDlgItem(window, MESSAGE_TEXT_ID)) return 0;
  GetWindowTextA(window, title, sizeof title);
  return strcmp(caption, "*") == 0 || strcmp(caption, title) == 0;
}

static BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
  struct Search *search = (struct Search *)context;
  if (IsMessageBox(window, search->caption)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

static int ButtonId(const char *answer) {
  if (strcmp(answer, "yes") == 0) return IDYES;
  if (strcmp(answer, "no") == 0) return IDNO;
  if (strcmp(answer, "ok") == 0) return IDOK;
  if (strcmp(answer, "cancel") == 0) return IDCANCEL;
  if (strcmp(answer, "none") == 0) return 0;
  return -1;
}

int main(int argc, char **argv) {
  if (argc < 2 || argc > 4) {
    fprintf(stderr, "usage: boxpeek CAPTION [yes|no|ok|cancel|none] [TIMEOUT_MS]\n");
    return 2;
  }
  int button = ButtonId(argc > 2 ? argv[2] : "none");
  DWORD timeout = argc > 3 ? (DWORD)strtoul(argv[3], NULL, 10) : 20000;
  if (button < 0) {
    fprintf(stderr, "boxpeek: unknown answer %s\n", argv[2]);
    return 2;
  }

  struct Search search = {argv[1], NULL};
  DWORD start = GetTickCount();
  for (;;) {
    EnumWindows(CheckWindow, (LPARAM)&search);
    if (search.found) break;
    if (GetTickCount() - start >= timeout) return 1;
    Sleep(100);
  }

  char title[256], text[2048];
  GetWindowTextA(search.found, title, sizeof title);
  GetDlgItemTextA(search.found, MESSAGE_TEXT_ID, text, sizeof text);
  printf("%s\t%s\n", title, text);
  fflush(stdout);

  if (button != 0) {
    HWND control = GetDlgItem(search.found, button);
    if (!control) {
      fprintf(stderr, "boxpeek: the box has no button %d\n", button);
      return 1;
    }
    PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)control);
    /* Wait until the box is gone, so that the next boxpeek cannot find it. */
    start = GetTickCount();
    while (IsWindow(search.found) && GetTickCount() - start < 5000) Sleep(50);
  }
  return 0;
}
