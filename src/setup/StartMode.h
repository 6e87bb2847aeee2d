// The setup program's start-up decision: refuse while the installed
// application runs, else install or remove. Called by the entry
// (SetupEntry.cpp); kept free of platform calls so that tests feed it the
// window lookup's outcome and the program path directly.
#pragma once

#include <string>

#include "winrules/CodePage.h"

namespace setup {

enum class TStartMode {
  kRefuse,   // the application's main window exists
  kInstall,  // show the setup window
  kRemove,   // run the uninstall procedure
};

// applicationRunning: a top-level window of class "TfWVeltane" titled
// "Veltane for Windows" exists. firstArgument: the first command-line
// argument ("" when there is none). programPath: the full path of the
// running program file, read in the ANSI code page codePage.
TStartMode DecideStartMode(bool applicationRunning,
                           const std::string& firstArgument,
                           const std::string& programPath,
                           const winrules::CodePage& codePage);

}  // namespace setup
