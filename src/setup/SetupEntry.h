// The setup program's start-up, apart from how its window is made: refuse
// while the application runs, fix the default install folder, then run the
// uninstall procedure or open the setup window. Called by ProgramMain (the
// Windows program) and by the tests, which pass their own window opener.
#pragma once

#include <functional>
#include <string>

namespace setup {

// Opens the setup window with its handlers, proposing the folder, and
// returns when the window has closed.
using TOpenSetupWindow = std::function<void(const std::string& proposedFolder)>;

// Initialises the component library for the whole run, reads the window
// lookup, the command line and the program path from the platform. Always 0,
// the program's exit code.
int RunSetupProgram(const TOpenSetupWindow& openSetupWindow);

}  // namespace setup
