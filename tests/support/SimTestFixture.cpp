// Installs and removes the fixture's machine around each test, and gives
// each test the process-wide state of a fresh process.
#include "support/SimTestFixture.h"

#include "setup/SetupState.h"
#include "stub/StubFields.h"
#include "sysutil/Boxes.h"
#include "sysutil/InstallLog.h"
#include "sysutil/WindowsVersion.h"
#include "unzip/PathToken.h"
#include "unzip/ProgressLabel.h"
#include "unzip/UnzipState.h"
#include "winrules/CodePage.h"

namespace sim {
namespace {

// Everything the programs keep for the whole process, as a fresh process
// has it: the version code cache, the extraction state with the path
// splitter's continuation, the progress label, the setup program's two
// strings, the stub's field override.
void ResetProcessState() {
  sysutil::ResetWindowsVersionCacheForTesting();
  unzip::ResetUnzipState();
  char emptyPath[] = "";
  unzip::NextPathToken(emptyPath, '\\',
                       winrules::CodePage());  // a walk that ends at once
  unzip::ProgressLabel = 0;
  setup::InstallFolder.clear();
  setup::ShortcutPath.clear();
  stub::OverrideStubFields(nullptr);
  sysutil::StopLog();
  sysutil::SetRunStyle(sysutil::TRunStyle::kInteractive);
}

}  // namespace

void SimTest::SetUp() {
  ResetProcessState();
  machine.Sys().SetWindowsDirectory("C:\\WINDOWS");
  machine.Sys().SetSystemDirectory("C:\\WINDOWS\\system32");
  machine.MakeStandardFolders();
  // A passive run shows windows but no box; a quiet one neither.
  machine.Ui().SetAppearanceGuard([](bool window) {
    return window ? sysutil::RunStyle() != sysutil::TRunStyle::kQuiet
                  : !sysutil::IsUnattended();
  });
  platform::Install(&machine);
}

void SimTest::TearDown() {
  for (const std::string& defect : machine.Ui().ForbiddenAppearances())
    ADD_FAILURE() << "shown during an unattended run: " << defect;
  platform::Install(nullptr);
  ResetProcessState();
}

}  // namespace sim
