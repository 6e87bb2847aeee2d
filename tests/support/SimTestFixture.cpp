// Installs and removes the fixture's machine around each test, and gives
// each test the process-wide state of a fresh process.
#include "support/SimTestFixture.h"

#include "setup/SetupState.h"
#include "stub/StubFields.h"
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
  unzip::UnzipState = unzip::TUnzipState();
  char emptyPath[] = "";
  unzip::NextPathToken(emptyPath, '\\',
                       winrules::CodePage());  // a walk that ends at once
  unzip::ProgressLabel = 0;
  setup::InstallFolder.clear();
  setup::ShortcutPath.clear();
  stub::OverrideStubFields(nullptr);
}

}  // namespace

void SimTest::SetUp() {
  ResetProcessState();
  machine.Sys().SetWindowsDirectory("C:\\WINDOWS");
  machine.Sys().SetSystemDirectory("C:\\WINDOWS\\system32");
  machine.MakeStandardFolders();
  platform::Install(&machine);
}

void SimTest::TearDown() {
  platform::Install(nullptr);
  ResetProcessState();
}

}  // namespace sim
