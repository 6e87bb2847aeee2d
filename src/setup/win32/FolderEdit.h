// edtDirectory on Win32: an edit box with a small button at its right end
// that opens the Windows folder browser and puts the chosen folder into the
// box. Used by SetupFormWin32.cpp.
#pragma once

#include <windows.h>

namespace setup::win32 {

// Creates the edit box as a tab stop child of parent, with the button
// inside it; returns the edit box (0 on failure).
HWND CreateFolderEdit(HWND parent, int id, int x, int y, int width, int height,
                      HFONT font);

}  // namespace setup::win32
