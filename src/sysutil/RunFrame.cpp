// What both programs do around their work (RunFrame.h).
#include "sysutil/RunFrame.h"

#include "sysutil/Boxes.h"
#include "sysutil/InfoBox.h"
#include "sysutil/InstallLog.h"

namespace sysutil {
namespace {

// Quiet is tested first, so it wins when both switches are given.
TRunStyle StyleOf(const TDeploySwitches& switches) {
  if (switches.quiet) return TRunStyle::kQuiet;
  if (switches.passive) return TRunStyle::kPassive;
  return TRunStyle::kInteractive;
}

}  // namespace

void BeginRun(const TDeploySwitches& switches, const std::string& program,
              const std::string& version) {
  // The log has to be open before LogRunStart, because a line written without an open log goes
  // nowhere.
  SetRunStyle(StyleOf(switches));
  StartLog(switches.logFile.value_or(DefaultLogPath()), program);
  LogRunStart(version);
}

bool AnswerSwitchesAlone(const TDeploySwitches& switches, TExitCode* code) {
  // Tested before help, so a command line with both an unknown switch and /? ends with
  // kExitBadCommandLine.
  if (!switches.invalid.empty()) {
    Log("unknown switch " + switches.invalid);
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
  // *code is left untouched here; callers may use it only after true.
  return false;
}

// Only reports and hands back the code; the log stays open until EndRun.
TExitCode RefuseAnotherRun() {
  Log("another installation or removal is running");
  ShowInfo(
      "Another installation or removal of Veltane for Windows is running.  "
      "Please wait until it has finished.");
  return kExitAnotherRun;
}

TExitCode EndRun(TExitCode code) {
  // Must come before StopLog, or the exit code would be lost from the log.
  Log("exit code " + std::to_string(code));
  StopLog();
  return code;
}

}  // namespace sysutil
