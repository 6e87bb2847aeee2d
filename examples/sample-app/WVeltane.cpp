// The sample application that the demo installer ships as "WVeltane.exe".
// Its main window (class "TfWVeltane", title "Veltane for Windows") is what
// setup.exe looks for before it runs, and what the end-to-end tests wait for
// after "run the program now". Started by the installer or by its shortcuts.
#include <windows.h>

namespace {

const char kClassName[] = "TfWVeltane";
const char kTitle[] = "Veltane for Windows";
const char kGreeting[] =
    "Veltane for Windows is running. Close this window to quit.";

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam,
                                LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      CreateWindowExA(0, "STATIC", kGreeting, WS_CHILD | WS_VISIBLE, 16, 24,
                      400, 20, window, nullptr,
                      reinterpret_cast<LPCREATESTRUCTA>(lparam)->hInstance,
                      nullptr);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = MainWindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  if (!RegisterClassA(&window_class)) return 1;

  HWND window = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 460, 120, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
