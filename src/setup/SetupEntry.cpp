// The setup program's start-up (see SetupEntry.h).
#include "setup/SetupEntry.h"

#include <exception>

#include "platform/Platform.h"
#include "setup/SetupBoxes.h"
#include "setup/SetupConstants.h"
#include "setup/SetupState.h"
#include "setup/StartMode.h"
#include "setup/UninstallProcedure.h"
#include "sysutil/InfoBox.h"

namespace setup {
namespace {

void DecideAndRun(const TOpenSetupWindow& openSetupWindow) {
  const bool applicationRunning =
      platform::Shl().FindTopWindow(kAppWindowClass, kAppWindowTitle) != 0;
  const TStartMode mode = DecideStartMode(
      applicationRunning, FirstCommandArgument(platform::Sys().CommandLine()),
      platform::Sys().ModuleFileName(), platform::Sys().AnsiCodePage());
  if (mode == TStartMode::kRefuse) {
    sysutil::ShowInfo("Please exit Veltane for Windows, and try again.");
    return;
  }
  InstallFolder = kDefaultInstallFolder;
  try {
    if (mode == TStartMode::kRemove)
      RunUninstall(InstallFolder);
    else
      openSetupWindow(InstallFolder);
  } catch (const std::exception& error) {
    // A recorded folder of the wrong type stops the removal with its reason
    // instead of ending the process unannounced.
    ShowErrorBox(0, error.what());
  }
}

}  // namespace

int RunSetupProgram(const TOpenSetupWindow& openSetupWindow) {
  // The component library stays up for the whole run, so that the install
  // procedure can save shortcuts at any time.
  platform::Shl().InitializeOle();
  DecideAndRun(openSetupWindow);
  platform::Shl().UninitializeOle();
  return 0;
}

}  // namespace setup
