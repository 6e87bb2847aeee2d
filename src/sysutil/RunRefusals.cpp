// The answers before any work (RunRefusals.h).
#include "sysutil/RunRefusals.h"

#include <string>

#include "sysutil/Boxes.h"
#include "sysutil/InfoBox.h"
#include "sysutil/InstallLog.h"

namespace sysutil {

// The first test that matches decides the exit code: an invalid switch hides a request for help.
bool AnswerSwitchesAlone(const TDeploySwitches& switches, TExitCode* code) {
  if (!switches.invalid.empty()) {
    Log("unknown switch " + switches.invalid);
    // An unattended run gets no box for the bad switch, only the log line and the exit code.
    if (!IsUnattended()) {
      ShowInfo("Unknown switch " + switches.invalid + "\n\n" +
               kDeploySwitchesHelp);
    }
    *code = kExitBadCommandLine;
    return true;
  }
  if (switches.help) {
    ShowInfo(kDeploySwitchesHelp);
    *code = kExitSuccess;
    return true;
  }
  // Nothing was written to *code, so the caller goes on with its work and must not read it.
  return false;
}

TExitCode RefuseAnotherRun() {
  Log("another installation or removal is running");
  ShowInfo(
      "Another installation or removal of Veltane for Windows is running.  "
      "Please wait until it has finished.");
  return kExitAnotherRun;
}

}  // namespace sysutil
