// The setup program's start-up: the mode decision as a table, and the whole
// start-up on the simulated machine (refusal, remove mode, install mode, the
// component library's lifetime).
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "setup/SetupEntry.h"
#include "setup/SetupState.h"
#include "setup/StartMode.h"

namespace setup_test {
namespace {

using setup::TStartMode;

TEST(DecideStartMode, Table) {
  const struct {
    bool running;
    const char* argument;
    const char* path;
    TStartMode mode;
  } cases[] = {
      {false, "", "C:\\Temp\\pkg\\setup.exe", TStartMode::kInstall},
      {false, "/REMOVE", "C:\\Temp\\pkg\\setup.exe", TStartMode::kRemove},
      // Exact comparison: lower case installs.
      {false, "/remove", "C:\\Temp\\pkg\\setup.exe", TStartMode::kInstall},
      {false, "/REMOVEX", "C:\\Temp\\pkg\\setup.exe", TStartMode::kInstall},
      {false, "", "C:\\WINDOWS\\Veltane_Uninstall.exe", TStartMode::kRemove},
      // The letters anywhere in the path, in any case.
      {false, "", "D:\\Uninstallers\\setup.exe", TStartMode::kRemove},
      {false, "x", "C:\\a\\uNiNsTaLl\\setup.exe", TStartMode::kRemove},
      {false, "", "C:\\UNINSTAL\\setup.exe", TStartMode::kInstall},
      // The running application is refused before any mode.
      {true, "", "C:\\Temp\\pkg\\setup.exe", TStartMode::kRefuse},
      {true, "/REMOVE", "C:\\Temp\\pkg\\setup.exe", TStartMode::kRefuse},
      {true, "", "C:\\WINDOWS\\Veltane_Uninstall.exe", TStartMode::kRefuse},
  };
  for (const auto& c : cases)
    EXPECT_EQ(setup::DecideStartMode(c.running, c.argument, c.path,
                                     winrules::CodePage()),
              c.mode)
        << c.running << " '" << c.argument << "' " << c.path;
}

// In code page 932 the second byte of a character may be an ASCII letter:
// it is neither upper-cased nor the start of the word. In Windows-1252 the
// same bytes are single characters and spell it.
TEST(DecideStartMode, DoubleBytePathsAreReadByCharacter) {
  const struct {
    const char* path;
    TStartMode in932;
    TStartMode in1252;
  } cases[] = {
      // 0x83 0x75 is one character; "ninstall" follows.
      {"C:\\\x83uninstall\\setup.exe", TStartMode::kInstall,
       TStartMode::kRemove},
      // 0x83 0x55: the word would start on the second byte.
      {"C:\\\x83UNINSTALL\\setup.exe", TStartMode::kInstall,
       TStartMode::kRemove},
      // Katakana "so" (0x83 0x5C) and then the word.
      {"C:\\\x83\\Uninstall\\setup.exe", TStartMode::kRemove,
       TStartMode::kRemove},
      {"C:\\\x83\\uninstall.exe", TStartMode::kRemove, TStartMode::kRemove},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setup::DecideStartMode(false, "", c.path,
                                     winrules::CodePage::ForNumber(932)),
              c.in932)
        << c.path;
    EXPECT_EQ(setup::DecideStartMode(false, "", c.path, winrules::CodePage()),
              c.in1252)
        << c.path;
  }
}

class StartUp : public SetupSimTest {};

TEST_F(StartUp, RunningApplicationIsRefusedInEveryMode) {
  shell().AddTopWindow("TfWVeltane", "Veltane for Windows");
  for (const char* line : {"setup.exe", "setup.exe /REMOVE"}) {
    sys().SetCommandLine(line);
    bool opened = false;
    EXPECT_EQ(setup::RunSetupProgram([&](const setup::TSetupWindowStart&) {
                opened = true;
                return sysutil::kExitSuccess;
              }),
              sysutil::kExitApplicationRunning);
    EXPECT_FALSE(opened) << line;
  }
  ASSERT_EQ(ui().MessageBoxes().size(), 2u);
  for (const sim::MessageBoxCall& box : ui().MessageBoxes()) {
    EXPECT_EQ(box.text, "Please exit Veltane for Windows, and try again.");
    EXPECT_EQ(box.caption, "Dialog");
    EXPECT_EQ(box.owner, 0u);
  }
}

TEST_F(StartUp, WindowWithOnlyOneOfClassAndTitleIsNoRefusal) {
  shell().AddTopWindow("TfWVeltane", "Something else");
  shell().AddTopWindow("Other", "Veltane for Windows");
  bool opened = false;
  setup::RunSetupProgram([&](const setup::TSetupWindowStart&) {
    opened = true;
    return sysutil::kExitSuccess;
  });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

TEST_F(StartUp, InstallModeOpensTheWindowWithTheDefaultFolders) {
  bool opened = false;
  setup::RunSetupProgram([&](const setup::TSetupWindowStart& start) {
    opened = true;
    setup::TfSetup form(window);
    form.FormCreate(start.folder, start.startMenu);
    return form.Result();
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(window.directory, kDefaultFolder);
  EXPECT_EQ(window.startMenu, "Halvorn Software\\Veltane for Windows\\");
  // The library is up while the window is open and shut down at the end.
  EXPECT_EQ(shell().OleInitCount(), 1);
  EXPECT_EQ(shell().OleUninitCount(), 1);
}

TEST_F(StartUp, RemoveArgumentAsksTheRemoveQuestion) {
  sys().SetCommandLine(std::string("\"") + kSetupExe + "\" /REMOVE");
  Answer({platform::kIdNo});
  bool opened = false;
  setup::RunSetupProgram([&](const setup::TSetupWindowStart&) {
    opened = true;
    return sysutil::kExitSuccess;
  });
  EXPECT_FALSE(opened);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "This program will remove Veltane for Windows"});
  EXPECT_EQ(shell().OleUninitCount(), 1);
}

}  // namespace
}  // namespace setup_test
