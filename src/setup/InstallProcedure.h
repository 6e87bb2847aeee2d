// The install procedure that the setup window's Install button runs: unpack
// "setup.pkg", place the files, record the install folder, copy the setup
// program as the uninstaller, make the shortcuts, apply "setup.ini", write
// the uninstall entry, clean up, offer the desktop shortcut and the start of
// the application, close the window. Called by TfSetup::BitBtn1Click.
#pragma once

#include "setup/SetupWindow.h"

namespace setup {

// Runs the 26 steps on the window's fields. Returns at once, changing
// nothing, unless the first question is answered Yes; otherwise it ends by
// closing the window (also on its three failure notices). A package that
// cannot be opened leaves it with the package's open error.
void InstallVeltane(TSetupWindow& window);

}  // namespace setup
