// The setup window's handlers apart from the window system: the proposed
// folders, Cancel, and the read-me line.
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "setup/SetupState.h"

namespace setup_test {
namespace {

// Each test builds the form directly on the fixture's recording window, without the program's
// start-up, and presses one handler. What the handler did is then read from the window, the
// simulated files, the message boxes and the recorded launches.
class Form : public SetupSimTest {};

TEST_F(Form, CancelClosesAndChangesNothing) {
  const auto pathsBefore = files().AllPaths();
  setup::TfSetup form(window);
  form.FormCreate(kDefaultFolder, "Halvorn Software\\Veltane for Windows\\");
  form.BitBtn2Click();
  EXPECT_EQ(window.closes, 1);
  EXPECT_EQ(files().AllPaths(), pathsBefore);
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

TEST_F(Form, ReadMeLineOpensTheFileBesideTheProgram) {
  files().PutFile(std::string(kSetupFolder) + "ReadMe.rtf", "{\\rtf1}");
  files().PutFolder("C:\\Work");
  // The current directory is moved away from the setup folder, so a read-me looked up relative to
  // it would give another path and fail the check below.
  files().ChangeDirectory("C:\\Work");
  setup::TfSetup form(window);
  form.Label5Click();
  ASSERT_EQ(shell().Launches().size(), 1u);
  const sim::Launch& open = shell().Launches()[0];
  EXPECT_EQ(open.kind, sim::LaunchKind::kShellExecute);
  EXPECT_EQ(open.verb, "OPEN");
  EXPECT_EQ(open.file, std::string(kSetupFolder) + "ReadMe.rtf");
  EXPECT_EQ(open.owner, sim::kSimDesktopWindow);
  EXPECT_EQ(open.show, platform::kSwShowNormal);
}

TEST_F(Form, MissingReadMeShowsNothing) {
  setup::TfSetup form(window);
  form.Label5Click();
  EXPECT_TRUE(ui().MessageBoxes().empty());
  // The failed launch is still recorded, and the assertion guards the index.
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_FALSE(shell().Launches()[0].succeeded);
}

}  // namespace
}  // namespace setup_test
