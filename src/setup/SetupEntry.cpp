// The setup program's start-up (see SetupEntry.h).
#include "setup/SetupEntry.h"

#include <vector>

#include "platform/Platform.h"
#include "platform/journal/JournalPlatform.h"
#include "setup/QuietSetupWindow.h"
#include "setup/SetupConstants.h"
#include "setup/SetupForm.h"
#include "setup/SetupState.h"
#include "setup/StartMode.h"
#include "setup/UninstallProcedure.h"
#include "sysutil/Boxes.h"
#include "sysutil/CommandLine.h"
#include "sysutil/DeploySwitches.h"
#include "sysutil/InfoBox.h"
#include "sysutil/InstallLog.h"
#include "sysutil/RunMutex.h"
#include "sysutil/RunFrame.h"

namespace setup {
namespace {

using sysutil::TDeploySwitches;
using sysutil::TExitCode;

// Install mode without a window to show: the handlers on a window that
// shows nothing, Install pressed at once.
TExitCode InstallQuietly(const TSetupWindowStart& start) {
  TQuietSetupWindow window;
  TfSetup form(window, start.desktopShortcut);
  form.FormCreate(start.folder, start.startMenu);
  form.BitBtn1Click();
  return form.Result();
}

TExitCode Install(const TDeploySwitches& switches,
                  const TOpenSetupWindow& openSetupWindow) {
  TSetupWindowStart start;
  start.folder = switches.folder.value_or(InstallFolder);
  start.startMenu = switches.startMenu.value_or(kDefaultStartMenuFolder);
  start.desktopShortcut = switches.desktopShortcut;
  return switches.quiet ? InstallQuietly(start) : openSetupWindow(start);
}

// An unattended install that does not end whole is undone, so that its
// caller's retry starts from the machine as it was; the log says what was
// undone. (The log itself keeps the platform it was opened on, so it is
// no change of the install's.)
TExitCode InstallUndoably(const TDeploySwitches& switches,
                          const TOpenSetupWindow& openSetupWindow) {
  platform::Platform& machine = platform::Current();
  platform::TJournalPlatform journal(machine);
  platform::Install(&journal);
  const TExitCode code = Install(switches, openSetupWindow);
  platform::Install(&machine);
  std::vector<std::string> lines;
  if (code == sysutil::kExitSuccess) {
    journal.Commit(&lines);
  } else {
    sysutil::Log("undoing the installation");
    journal.Undo(&lines);
  }
  for (const std::string& line : lines)
    sysutil::Log((code == sysutil::kExitSuccess ? "" : "undone: ") + line);
  return code;
}

TExitCode DecideAndRun(const TDeploySwitches& switches,
                       const std::vector<std::string>& arguments,
                       const TOpenSetupWindow& openSetupWindow) {
  if (TExitCode code; sysutil::AnswerSwitchesAlone(switches, &code))
    return code;
  sysutil::TRunMutex mutex;
  if (!mutex.Take(sysutil::kSetupRunMutex)) return sysutil::RefuseAnotherRun();
  const bool applicationRunning =
      platform::Shl().FindTopWindow(kAppWindowClass, kAppWindowTitle) != 0;
  // The switches decide the mode when there are any: /REMOVE anywhere
  // removes, and such a line never installs by accident.
  TStartMode mode = DecideStartMode(
      applicationRunning, arguments.empty() ? std::string() : arguments[0],
      platform::Sys().ModuleFileName(), platform::Sys().AnsiCodePage());
  if (switches.any && mode != TStartMode::kRefuse)
    mode = switches.remove ? TStartMode::kRemove : TStartMode::kInstall;
  if (mode == TStartMode::kRefuse) {
    sysutil::Log("Veltane for Windows is running");
    sysutil::ShowInfo("Please exit Veltane for Windows, and try again.");
    return sysutil::kExitApplicationRunning;
  }
  InstallFolder = kDefaultInstallFolder;
  if (mode == TStartMode::kRemove) return RunUninstall(InstallFolder);
  return sysutil::IsUnattended() ? InstallUndoably(switches, openSetupWindow)
                                 : Install(switches, openSetupWindow);
}

}  // namespace

int RunSetupProgram(const TOpenSetupWindow& openSetupWindow) {
  const std::vector<std::string> arguments =
      sysutil::SplitCommandArguments(platform::Sys().CommandLine());
  const TDeploySwitches switches = sysutil::ReadDeploySwitches(arguments);
  sysutil::BeginRun(switches, "setup", INSTALLER_VERSION);
  // The component library stays up for the whole run, so that the install
  // procedure can save shortcuts at any time.
  platform::Shl().InitializeOle();
  const TExitCode code = DecideAndRun(switches, arguments, openSetupWindow);
  platform::Shl().UninitializeOle();
  return sysutil::EndRun(code);
}

}  // namespace setup
