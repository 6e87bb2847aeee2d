// The gradient progress bar (see GradientBar.h). The bar keeps its maximum
// and position in its window's extra bytes, so any number of bars can exist.
#include "setup/win32/GradientBar.h"

namespace setup::win32 {
namespace {

constexpr const char* kClassName = "VeltaneGradientBar";
constexpr int kMaxSlot = 0;
constexpr int kPositionSlot = sizeof(LONG_PTR);

// The sweep runs from the light colour at the left end to the dark one.
constexpr COLORREF kSweepFrom = RGB(0xC8, 0xDC, 0xF5);
constexpr COLORREF kSweepTo = RGB(0x0B, 0x2A, 0x5B);

BYTE Mix(BYTE from, BYTE to, int step, int steps) {
  return static_cast<BYTE>(from + (to - from) * step / steps);
}

void Paint(HWND bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  RECT client;
  GetClientRect(bar, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);

  const LONG_PTR maximum = GetWindowLongPtrA(bar, kMaxSlot);
  LONG_PTR position = GetWindowLongPtrA(bar, kPositionSlot);
  const int inner = client.right - client.left;
  if (maximum > 0 && position > 0 && inner > 0) {
    if (position > maximum) position = maximum;
    const int filled = static_cast<int>(inner * position / maximum);
    // One column per pixel of the whole width, so the colours stay put as
    // the bar grows.
    for (int x = 0; x < filled; ++x) {
      const COLORREF c =
          RGB(Mix(GetRValue(kSweepFrom), GetRValue(kSweepTo), x, inner),
              Mix(GetGValue(kSweepFrom), GetGValue(kSweepTo), x, inner),
              Mix(GetBValue(kSweepFrom), GetBValue(kSweepTo), x, inner));
      HBRUSH brush = CreateSolidBrush(c);
      RECT column = {client.left + x, client.top, client.left + x + 1,
                     client.bottom};
      FillRect(dc, &column, brush);
      DeleteObject(brush);
    }
  }
  EndPaint(bar, &ps);
}

LRESULT CALLBACK GradientBarProc(HWND bar, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
  switch (message) {
    case kGradientBarSetMax:
      SetWindowLongPtrA(bar, kMaxSlot, static_cast<LONG_PTR>(wParam));
      InvalidateRect(bar, nullptr, FALSE);
      return 0;
    case kGradientBarSetPosition:
      SetWindowLongPtrA(bar, kPositionSlot, static_cast<LONG_PTR>(wParam));
      InvalidateRect(bar, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills everything
    case WM_PAINT:
      Paint(bar);
      return 0;
    default:
      return DefWindowProcA(bar, message, wParam, lParam);
  }
}

}  // namespace

const char* RegisterGradientBarClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  if (GetClassInfoA(instance, kClassName, &windowClass)) return kClassName;
  windowClass.lpfnWndProc = GradientBarProc;
  windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  return kClassName;
}

}  // namespace setup::win32
