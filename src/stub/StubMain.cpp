// Mode selection and the unhandled-error report of the stub; see StubMain.h.
#include "stub/StubMain.h"

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "stub/CommandArguments.h"
#include "stub/CommandWords.h"
#include "stub/DefaultMode.h"
#include "stub/ExtractToFolderMode.h"
#include "stub/FolderEraser.h"
#include "stub/StubRunError.h"
#include "sysutil/Boxes.h"
#include "sysutil/DeploySwitches.h"
#include "sysutil/Folders.h"
#include "sysutil/InfoBox.h"
#include "sysutil/InstallLog.h"
#include "sysutil/RunMutex.h"
#include "sysutil/RunFrame.h"

namespace stub {
namespace {

using sysutil::TExitCode;

// The number the archive position field must hold once an archive is
// appended to this (bare) image.
void ShowArchivePosition(const std::string& self) {
  // A bare image is far below 2 GB; a 32-bit sum keeps the 64-bit division
  // routines out of the program.
  const auto size =
      static_cast<std::uint32_t>(sysutil::GetFileSizeByName(self));
  sysutil::ShowInfo(std::to_string(size + 1));
}

void ShowRunError(const std::string& text) {
  sysutil::Log("stopped: " + text);
  sysutil::ShowBox(0, text, "Error", platform::kMbOk | platform::kMbIconStop,
                   platform::kIdOk);
}

// The default mode after its switches were read and its log opened.
TExitCode RunInstaller(const TStubArguments& arguments,
                       const sysutil::TDeploySwitches& switches) {
  if (TExitCode code; sysutil::AnswerSwitchesAlone(switches, &code))
    return code;
  // A running setup program uses the package folder this run would fill.
  sysutil::TRunMutex mutex;
  if (!mutex.Take(sysutil::kStubRunMutex) ||
      platform::Sys().NamedMutexExists(sysutil::kSetupRunMutex))
    return sysutil::RefuseAnotherRun();
  TExitCode code = sysutil::kExitFailed;
  if (const TStubRunError error = RunDefaultMode(arguments, switches, &code)) {
    ShowRunError(error.Message());
    // A deployment tool reads every failure as one.
    return sysutil::IsUnattended() ? sysutil::kExitFailed
                                   : sysutil::kExitStubError;
  }
  return code;
}

int RunDefault(const TStubArguments& arguments) {
  const sysutil::TDeploySwitches switches =
      sysutil::ReadDeploySwitches(arguments.From(1));
  sysutil::BeginRun(switches, "stub", INSTALLER_VERSION);
  return sysutil::EndRun(RunInstaller(arguments, switches));
}

TStubRunError RunMode(const TStubArguments& arguments, TStubMode mode) {
  switch (mode) {
    case TStubMode::kShowSize:
      ShowArchivePosition(arguments[0]);
      break;
    case TStubMode::kNothing:
    case TStubMode::kDefault:
      break;
    case TStubMode::kRemove:
      RemoveTempFolder(arguments[2]);
      break;
    case TStubMode::kExtractToFolder:
      return RunExtractToFolderMode(arguments);
  }
  return TStubRunError();
}

}  // namespace

int RunStub() {
  const TStubArguments arguments;
  const TStubMode mode = ChooseStubMode(arguments[1]);
  if (mode == TStubMode::kDefault) return RunDefault(arguments);
  const TStubRunError error = RunMode(arguments, mode);
  if (!error) return 0;
  ShowRunError(error.Message());
  return 1;
}

}  // namespace stub
