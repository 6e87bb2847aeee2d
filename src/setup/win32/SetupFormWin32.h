// The setup window on Win32: shows the form with its handlers from
// src/setup/SetupForm.h and runs the message loop until it closes.
//
// Callers: setup.exe's ProgramMain (ProgramMain.cpp beside it), in install
// mode. This header does not include <windows.h>.
#pragma once

#include "setup/SetupEntry.h"

namespace setup::win32 {

// Creates the window (FormCreate fills the folder fields as proposed),
// gives the Install button the focus, presses it when asked to, and returns
// when the window has closed, with the handlers' exit code.
sysutil::TExitCode RunSetupWindow(const setup::TSetupWindowStart& start);

}  // namespace setup::win32
