// The setup window on Win32: shows the form with its handlers from
// src/setup/SetupForm.h and runs the message loop until it closes.
//
// Callers: setup.exe's ProgramMain (ProgramMain.cpp beside it), in install
// mode. This header does not include <windows.h>.
#pragma once

#include <string>

namespace setup::win32 {

// Creates the window (FormCreate fills the folder fields, proposing the
// folder), gives the Install button the focus, and returns when the window
// has closed.
void RunSetupWindow(const std::string& proposedFolder);

}  // namespace setup::win32
