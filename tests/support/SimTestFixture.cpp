// Installs and removes the fixture's machine around each test.
#include "support/SimTestFixture.h"

namespace sim {

void SimTest::SetUp() {
  machine.Sys().SetWindowsDirectory("C:\\WINDOWS");
  machine.Sys().SetSystemDirectory("C:\\WINDOWS\\system32");
  machine.MakeStandardFolders();
  platform::Install(&machine);
}

void SimTest::TearDown() { platform::Install(nullptr); }

}  // namespace sim
