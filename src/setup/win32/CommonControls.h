// The common controls library, loaded when the setup window is made instead
// of at the program's start: a quiet run shows no window and so starts
// without it (loading it takes about 70 ms of every run under Wine).
// Callers: the setup window (SetupFormWin32.cpp).
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace setup::win32 {

// The four calls the window makes; each is null when the library or the
// call could not be found, and the window then goes without what it gives
// (the buttons show their captions alone).
struct TCommonControls {
  decltype(&::InitCommonControlsEx) initCommonControlsEx = nullptr;
  decltype(&::ImageList_Create) imageListCreate = nullptr;
  decltype(&::ImageList_AddMasked) imageListAddMasked = nullptr;
  decltype(&::ImageList_Destroy) imageListDestroy = nullptr;
};

// Loads the library on the first call; it stays loaded with the process.
const TCommonControls& CommonControls();

}  // namespace setup::win32
