// pb1's window class: a smooth progress bar drawn by the program itself as a
// colour sweep over the form's own colour. Used by SetupFormWin32.cpp.
#pragma once

#include <windows.h>

namespace setup::win32 {

// Registers the class once per process; returns its name.
const char* RegisterGradientBarClass(HINSTANCE instance);

// Messages the bar answers (minimum is always 0).
constexpr UINT kGradientBarSetMax = WM_USER + 1;       // wParam: maximum
constexpr UINT kGradientBarSetPosition = WM_USER + 2;  // wParam: position

}  // namespace setup::win32
