// The setup program's start-up, apart from how its window is made: read the
// switches of a scripted run, open the log, keep a second run out, refuse
// while the application runs, then run the uninstall procedure, the quiet
// install, or the setup window. Called by ProgramMain (the Windows program)
// and by the tests, which pass their own window opener.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sysutil/ExitCodes.h"

namespace setup {

// How the setup window opens: the folders it proposes and the answer to the
// desktop-shortcut question when the switches gave one. An unattended
// (passive) run's window presses Install itself (sysutil::IsUnattended).
struct TSetupWindowStart {
  std::string folder;
  std::string startMenu;
  std::optional<bool> desktopShortcut;
};

// Opens the setup window with its handlers, returns when the window has
// closed, with the exit code of what happened in it (TfSetup::Result).
using TOpenSetupWindow =
    std::function<sysutil::TExitCode(const TSetupWindowStart&)>;

// Reads the command line, the program path and the window lookup from the
// platform; the component library is initialised for the whole run. The
// program's exit code (sysutil::TExitCode).
int RunSetupProgram(const TOpenSetupWindow& openSetupWindow);

}  // namespace setup
