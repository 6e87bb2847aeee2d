// The install procedure that the setup window's Install button runs: unpack
// "setup.pkg", place the files, record the install folder, copy the setup
// program as the uninstaller, make the shortcuts, apply "setup.ini", write
// the uninstall entry, clean up, offer the desktop shortcut and the start of
// the application, close the window. Called by TfSetup::BitBtn1Click.
#pragma once

#include <optional>

#include "setup/SetupWindow.h"
#include "sysutil/ExitCodes.h"

namespace setup {

// Runs the 26 steps on the window's fields and returns the run's exit code.
// Returns at once, changing nothing, unless the first question is answered
// Yes (kExitCancelled); otherwise it ends by closing the window, also on its
// failure notices (kExitFailed). An error that stops it where it happened (a
// package that cannot be opened, a shell folder or "runpath" value of the
// wrong type) is shown in an error box and the window stays open for
// another try (kExitFailed), unless the run is unattended: nobody could
// close it then. desktopShortcut, when given, answers the desktop-shortcut
// question without asking it.
sysutil::TExitCode InstallVeltane(TSetupWindow& window,
                                  std::optional<bool> desktopShortcut);

}  // namespace setup
