// The setup program run by a deployment tool: its switches, the answers an
// unattended run gives in place of the user, its exit codes, its log and the
// values of the uninstall entry, on the simulated machine. The fixture fails
// a test in which a passive or quiet run shows a box (or a quiet one a
// window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupTestSupport.h"
#include "setup/SetupEntry.h"
#include "setup/UninstallEntry.h"
#include "sysutil/CommandLine.h"
#include "sysutil/ExitCodes.h"
#include "sysutil/RunMutex.h"

namespace setup_test {
namespace {

constexpr platform::RegKey kLm = platform::kHkeyLocalMachine;
constexpr const char* kTemp = "C:\\Temp";
// The default log, named after the simulated machine's clock.
constexpr const char* kDefaultLog =
    "C:\\Temp\\Veltane Setup 20010101-000000.log";

class Unattended : public SetupSimTest {
 protected:
  void SetUp() override {
    SetupSimTest::SetUp();
    files().PutFolder(kTemp);
    sys().SetEnvironmentVariable("TEMP", kTemp);
    PutPackage(StandardMembers());
    PutScript("REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,build,00008\r\n");
    files().PutFile(std::string(kSetupFolder) + "Version.txt",
                    "Veltane for Windows 1.1 build 00008\r\n");
  }
  std::string LogText(const std::string& path = kDefaultLog) {
    return files().FileContent(path).value_or("");
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
};

TEST_F(Unattended, QuietInstallShowsNothingAndInstallsWhole) {
  EXPECT_EQ(RunSetup("/quiet"), sysutil::kExitSuccess);
  EXPECT_EQ(windowsOpened, 0);
  EXPECT_TRUE(ui().MessageBoxes().empty());
  EXPECT_TRUE(ui().Windows().empty());
  const std::string f = kDefaultFolder;
  EXPECT_EQ(files().FileContent(f + "wveltane.exe"), "program");
  EXPECT_TRUE(files().FileExists(std::string(kMenuFolder) + "Uninstall.lnk"));
  // No desktop shortcut unless asked for, and the application never starts:
  // it would run as the deploying account.
  EXPECT_FALSE(
      files().FileExists(std::string(kDesktop) + "\\Veltane for Windows.lnk"));
  EXPECT_TRUE(shell().Launches().empty());

  const std::string log = LogText();
  for (const char* line :
       {"setup: started C:\\Temp\\pkg\\setup.exe, version ",
        "command line: \"C:\\Temp\\pkg\\setup.exe\" /quiet",
        "step: Copying files",
        "placed C:\\Program Files\\HalvornSoftware\\Veltane\\wveltane.exe (7 "
        "bytes)",
        "registry value HKLM\\SOFTWARE\\Halvorn\\Veltane : build = \"00008\"",
        "shortcut C:\\ProgramData\\Start Menu\\Programs\\Halvorn "
        "Software\\Veltane for Windows\\Uninstall.lnk -> C:\\Program "
        "Files\\HalvornSoftware\\Veltane\\Uninstall.exe /REMOVE",
        "box \"Setup\" not shown (unattended): \"This program will install "
        "Veltane for Windows\" -> Yes",
        "\"Veltane for Windows has been installed.  Would you like to run the "
        "program now?\" -> No",
        "deleted C:\\Program Files\\HalvornSoftware\\Veltane\\Package\\"
        "ReadMe.rtf",
        "exit code 0\r\n"})
    EXPECT_TRUE(Has(log, line)) << line << "\nin:\n" << log;
}

// What deployment tools read to detect the installed version and to remove
// it without a question.
TEST_F(Unattended, InstalledProgramsEntryHoldsTheDeploymentValues) {
  files().AddDrive("D:");
  ASSERT_EQ(RunSetup("/quiet /dir=D:\\Apps\\V"), sysutil::kExitSuccess);
  const std::string f = "D:\\Apps\\V\\";
  const struct {
    const char* name;
    std::string text;
  } strings[] = {
      {"DisplayName", "Veltane for Windows"},
      {"UninstallString", "\"" + f + "Uninstall.exe\" /REMOVE"},
      {"DisplayVersion", "1.1.8"},
      {"Publisher", "Halvorn Software"},
      {"InstallLocation", f},
      {"DisplayIcon", f + "WVeltane.exe"},
      {"InstallDate", "20010101"},
      {"QuietUninstallString",
       "\"C:\\WINDOWS\\Veltane_Uninstall.exe\" /REMOVE /quiet"},
  };
  for (const auto& value : strings)
    EXPECT_EQ(reg().StringValue(kLm, kUninstallKey, value.name), value.text)
        << value.name;
  // 56 bytes placed: one KiB.
  EXPECT_EQ(reg().DwordValue(kLm, kUninstallKey, "EstimatedSize"), 1u);
  EXPECT_EQ(reg().DwordValue(kLm, kUninstallKey, "NoModify"), 1u);
  EXPECT_EQ(reg().DwordValue(kLm, kUninstallKey, "NoRepair"), 1u);
}

// "Version.txt" as packagers write it, as a version tools can compare.
TEST(DisplayVersion, FromTheVersionNote) {
  const struct {
    const char* note;
    const char* version;
  } cases[] = {
      {"Veltane for Windows 1.1 build 00008", "1.1.8"},
      {"Version 3.10.2 Build 120\r\n", "3.10.2.120"},
      {"2.0", "2.0"},
      {"v1.2. (beta)", "1.2"},
      {"1.1 build", "1.1"},
      {"1.1 build 0000", "1.1.0"},
      {"no number at all", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(setup::DisplayVersionOf(c.note), c.version) << c.note;
}

TEST_F(Unattended, QuietUninstallStringRemovesWithoutAQuestion) {
  ASSERT_EQ(RunSetup("/quiet"), sysutil::kExitSuccess);
  const std::vector<std::string> command = sysutil::SplitCommandArguments(
      "x " + *reg().StringValue(kLm, kUninstallKey, "QuietUninstallString"));
  ASSERT_EQ(command.size(), 3u);
  EXPECT_EQ(command[0], "C:\\WINDOWS\\Veltane_Uninstall.exe");
  EXPECT_EQ(RunRemove(command[1] + " " + command[2]), sysutil::kExitSuccess);
  EXPECT_TRUE(ui().MessageBoxes().empty());
  EXPECT_FALSE(reg().HasKey(kLm, kUninstallKey));
  EXPECT_FALSE(reg().HasKey(kLm, kAppKey));
  EXPECT_TRUE(FilesUnder(kDefaultFolder).empty());
  const std::string log = LogText();
  EXPECT_TRUE(Has(log,
                  "registry key HKLM\\SOFTWARE\\Microsoft\\Windows\\"
                  "CurrentVersion\\Uninstall\\Veltane deleted"))
      << log;
  EXPECT_TRUE(Has(log, "left in place: the emptied folders")) << log;
}

// With the switches of a scripted run, /REMOVE anywhere removes: such a line
// never installs by mistake.
TEST_F(Unattended, RemoveAmongTheSwitchesNeverInstalls) {
  for (const char* line :
       {"/quiet /REMOVE", "/remove /quiet", "/passive -remove"}) {
    EXPECT_EQ(RunSetup(line), sysutil::kExitSuccess) << line;
    EXPECT_EQ(windowsOpened, 0) << line;
    EXPECT_FALSE(files().FolderExists(kDefaultFolder)) << line;
    EXPECT_FALSE(reg().HasKey(kLm, kUninstallKey)) << line;
  }
}

TEST_F(Unattended, PassiveShowsTheWindowWhichPressesInstallItself) {
  EXPECT_EQ(RunSetup("/passive \"/dir=C:\\My Apps\\V\" /startmenu=Tools "
                     "/desktopshortcut=yes"),
            sysutil::kExitSuccess);
  EXPECT_EQ(windowsOpened, 1);
  EXPECT_TRUE(ui().MessageBoxes().empty());
  EXPECT_EQ(window.closes, 1);
  EXPECT_TRUE(files().FileExists("C:\\My Apps\\V\\wveltane.exe"));
  EXPECT_TRUE(files().FileExists(
      "C:\\ProgramData\\Start Menu\\Programs\\Tools\\Veltane for Windows.lnk"));
  EXPECT_TRUE(
      files().FileExists(std::string(kDesktop) + "\\Veltane for Windows.lnk"));
}

// The exit code of every way a run can end, as a deployment tool reads it.
TEST_F(Unattended, ExitCodes) {
  // A watched install whose first question is answered No.
  Answer({platform::kIdNo});
  EXPECT_EQ(RunSetup("/log=C:\\Temp\\watched.log"), sysutil::kExitCancelled);
  // The window closed without an install.
  EXPECT_EQ(setup::RunSetupProgram([](const setup::TSetupWindowStart&) {
              return sysutil::kExitCancelled;
            }),
            sysutil::kExitCancelled);
  // No package beside the setup program.
  files().RemoveFile(std::string(kSetupFolder) + "setup.pkg");
  EXPECT_EQ(RunSetup("/quiet /log=C:\\Temp\\failed.log"), sysutil::kExitFailed);
  EXPECT_TRUE(Has(LogText("C:\\Temp\\failed.log"), "no package"));
  // Another install or removal holds the run's mutex.
  sys().HoldMutexElsewhere(sysutil::kSetupRunMutex);
  EXPECT_EQ(RunSetup("/quiet /log=C:\\Temp\\busy.log"),
            sysutil::kExitAnotherRun);
  EXPECT_TRUE(Has(LogText("C:\\Temp\\busy.log"),
                  "another installation or removal is running"));
  sys().ForgetMutex(sysutil::kSetupRunMutex);
  // The application runs.
  const platform::WindowHandle application =
      shell().AddTopWindow("TfWVeltane", "Veltane for Windows");
  EXPECT_EQ(RunSetup("/quiet /REMOVE"), sysutil::kExitApplicationRunning);
  shell().RemoveTopWindow(application);
  // A switch that is none of them.
  EXPECT_EQ(RunSetup("/quiet /bogus /log=C:\\Temp\\bad.log"),
            sysutil::kExitBadCommandLine);
  EXPECT_TRUE(Has(LogText("C:\\Temp\\bad.log"), "unknown switch /bogus"));
  EXPECT_EQ(windowsOpened, 1);  // the watched run's only
  EXPECT_FALSE(files().FolderExists(kDefaultFolder));
  EXPECT_EQ(sys().MutexesHeldHere().size(), 0u);
}

// A watched run with a switch line answers a wrong switch and /? in boxes.
TEST_F(Unattended, WatchedRunsShowTheSwitches) {
  EXPECT_EQ(RunSetup("/log=C:\\Temp\\x.log /bogus"),
            sysutil::kExitBadCommandLine);
  EXPECT_EQ(RunSetup("/?"), sysutil::kExitSuccess);
  ASSERT_EQ(ui().MessageBoxes().size(), 2u);
  EXPECT_TRUE(Has(ui().MessageBoxes()[0].text, "Unknown switch /bogus"));
  for (const sim::MessageBoxCall& box : ui().MessageBoxes())
    EXPECT_TRUE(Has(box.text, "/quiet\tno window")) << box.text;
  EXPECT_EQ(windowsOpened, 0);
}

}  // namespace
}  // namespace setup_test
