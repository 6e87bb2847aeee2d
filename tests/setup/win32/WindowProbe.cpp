// A small Windows program that the window check script
// (scripts/checks/30-setup-window.sh) runs beside setup.exe under Wine to
// read what a real window shows and to answer it. It finds windows by their
// caption and prints plain lines for the script to compare:
//
//   probe window CAPTION [ms]   client size and screen origin, frame styles,
//                               position, focus, default button and every
//                               direct child
//   probe click CAPTION ID      posts a left click to the child with that id
//   probe box CAPTION yes|no|ok [ms]
//                               prints a message box's text, presses a button
//   probe gone CAPTION [ms]     exit 0 once no window has that caption
//
// Exit code 0 on success, 1 when the window does not turn up in time, 2 on
// a usage error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// WM_GETTEXT rather than GetWindowTextA, which never asks a control of
// another process and so misses what an edit box holds.
std::string Text(HWND window) {
  char buffer[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer,
                      reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                      &copied);
  return buffer;
}

std::string ClassOf(HWND window) {
  char buffer[256] = {};
  GetClassNameA(window, buffer, sizeof buffer);
  return buffer;
}

HWND WaitForWindow(const char* className, const char* caption, int ms) {
  for (int waited = 0;; waited += 50) {
    HWND window = FindWindowA(className, caption);
    if (window != nullptr && IsWindowVisible(window)) return window;
    if (waited >= ms) return nullptr;
    Sleep(50);
  }
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parent) {
  if (GetParent(child) != reinterpret_cast<HWND>(parent)) return TRUE;
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(parent),
                  reinterpret_cast<POINT*>(&rect), 2);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  std::printf("child %s id=%d %ld,%ld %ldx%ld tab=%d \"%s\"\n",
              ClassOf(child).c_str(), GetDlgCtrlID(child), rect.left, rect.top,
              rect.right - rect.left, rect.bottom - rect.top,
              (style & WS_TABSTOP) ? 1 : 0, Text(child).c_str());
  return TRUE;
}

int PrintWindow(HWND window) {
  RECT client, frame;
  GetClientRect(window, &client);
  GetWindowRect(window, &frame);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  std::printf("client %ldx%ld\n", client.right, client.bottom);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  std::printf("origin %ld %ld\n", origin.x, origin.y);
  std::printf("sizable %d maximizebox %d controlparent %d\n",
              (style & WS_THICKFRAME) ? 1 : 0, (style & WS_MAXIMIZEBOX) ? 1 : 0,
              (exStyle & WS_EX_CONTROLPARENT) ? 1 : 0);
  // Centred: the frame's middle is the screen's middle within a pixel.
  const long dx = (frame.left + frame.right) - GetSystemMetrics(SM_CXSCREEN);
  const long dy = (frame.top + frame.bottom) - GetSystemMetrics(SM_CYSCREEN);
  std::printf("centred %d\n", (labs(dx) <= 1 && labs(dy) <= 1) ? 1 : 0);
  // The activation that gives a control the focus may come a moment after
  // the window shows.
  HWND focus = FocusOf(window);
  for (int waited = 0; focus == nullptr && waited < 3000; waited += 50) {
    Sleep(50);
    focus = FocusOf(window);
  }
  std::printf("focus id=%d \"%s\"\n", focus ? GetDlgCtrlID(focus) : -1,
              focus ? Text(focus).c_str() : "");
  const LRESULT defId = SendMessageA(window, DM_GETDEFID, 0, 0);
  std::printf("defid %d\n", HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : -1);
  EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
  return 0;
}

int Click(HWND window, int id) {
  HWND child = GetDlgItem(window, id);
  if (child == nullptr) return 1;
  PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  return 0;
}

int AnswerBox(HWND box, const char* answer) {
  std::printf("text \"%s\"\n", Text(GetDlgItem(box, 0xFFFF)).c_str());
  int id;
  if (std::strcmp(answer, "yes") == 0)
    id = IDYES;
  else if (std::strcmp(answer, "no") == 0)
    id = IDNO;
  else if (std::strcmp(answer, "ok") == 0)
    id = IDOK;
  else
    return 2;
  HWND button = GetDlgItem(box, id);
  if (button == nullptr) return 1;
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  const char* caption = argv[2];
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (command == "window") {
    HWND window =
        WaitForWindow(nullptr, caption, argc > 3 ? atoi(argv[3]) : 10000);
    return window ? PrintWindow(window) : 1;
  }
  if (command == "click" && argc > 3) {
    HWND window = WaitForWindow(nullptr, caption, 10000);
    return window ? Click(window, atoi(argv[3])) : 1;
  }
  if (command == "box" && argc > 3) {
    HWND box =
        WaitForWindow("#32770", caption, argc > 4 ? atoi(argv[4]) : 10000);
    return box ? AnswerBox(box, argv[3]) : 1;
  }
  if (command == "gone") {
    const int ms = argc > 3 ? atoi(argv[3]) : 10000;
    for (int waited = 0; waited <= ms; waited += 50) {
      if (FindWindowA(nullptr, caption) == nullptr) return 0;
      Sleep(50);
    }
    return 1;
  }
  return 2;
}
