// The stub run by a deployment tool: it passes the switches of a scripted
// run and its log on to the setup program, waits for it and ends with its
// exit code, keeps a second run out, shows nothing when quiet, and takes
// back what it left when an unattended run fails. The setup program is a
// stand-in that the simulated shell runs: it records how it was started and
// ends with the code the test gives it.
#include <gtest/gtest.h>

#include <string>

#include "StubFixture.h"
#include "sysutil/ExitCodes.h"
#include "sysutil/RunMutex.h"

namespace {

using platform::kHkeyLocalMachine;
using stubtest::FakeImage;
using stubtest::ZipOf;

constexpr const char* kStub = "C:\\Downloads\\VeltaneSetup.exe";
constexpr const char* kPackageFolder = "C:\\WINDOWS\\TEMP\\VeltaneSetup\\";
constexpr const char* kLog =
    "C:\\WINDOWS\\TEMP\\Veltane Setup 20010101-000000.log";
constexpr const char* kRunOnce =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr const char* kUninstall =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\sarnel_stub";

class UnattendedStub : public stubtest::StubTest {
 protected:
  void SetUp() override {
    StubTest::SetUp();
    sys().SetEnvironmentVariable("TEMP", "C:\\WINDOWS\\TEMP");
    files().PutFile(
        kStub, PackedStub(FakeImage(2000), ZipOf({{"SETUP.EXE", "setup"},
                                                  {"setup.pkg", "package"}})));
    shell().SetProgramRunner([this](const sim::Launch& launch) {
      setupStarts.push_back(launch);
      return setupExitCode;
    });
  }
  bool LeftNothing() {
    return !files().FolderExists(kPackageFolder) &&
           !files().FileExists("C:\\WINDOWS\\TEMP\\sarnel_r.exe") &&
           !reg().HasKey(kHkeyLocalMachine, kUninstall) &&
           reg().ValueNames(kHkeyLocalMachine, kRunOnce).empty();
  }
  std::string LogText() { return files().FileContent(kLog).value_or(""); }

  std::uint32_t setupExitCode = 0;
  std::vector<sim::Launch> setupStarts;
};

TEST_F(UnattendedStub, QuietRunPassesTheSwitchesOnAndEndsWithSetupsCode) {
  // The failures first: a whole run's package folder would be an earlier
  // run's to the next, which it leaves alone.
  for (const std::uint32_t code : {1603u, 1602u, 0u}) {
    setupExitCode = code;
    setupStarts.clear();
    EXPECT_EQ(Run(kStub, "/quiet \"/dir=C:\\My Apps\\V\""),
              static_cast<int>(code));
    ASSERT_EQ(setupStarts.size(), 1u);
    // Already elevated (as a deployment tool's account is): no consent
    // prompt, no shell.
    EXPECT_EQ(setupStarts[0].kind, sim::LaunchKind::kCreateProcess);
    EXPECT_EQ(setupStarts[0].commandLine,
              "\"" + std::string(kPackageFolder) +
                  "SETUP.EXE\" /quiet \"/dir=C:\\My Apps\\V\" \"/log=" + kLog +
                  "\"");
    EXPECT_EQ(shell().OpenProcessCount(), 0u);
    // A failed run takes back what it left; a whole one leaves the package
    // folder to the clean-up at the next logon.
    EXPECT_EQ(LeftNothing(), code != 0) << code;
  }
  EXPECT_TRUE(ui().MessageBoxes().empty());
  EXPECT_TRUE(ui().Windows().empty());
  const std::string log = LogText();
  for (const char* line : {"stub: started C:\\Downloads\\VeltaneSetup.exe",
                           "stub: package folder", "ended with exit code 1603",
                           "stub: undone: removed ", "stub: exit code 1602"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
}

// Without administrator rights from Vista on the setup program is started
// through the consent prompt, and waited for all the same; a prompt refused
// is the user's cancelling.
TEST_F(UnattendedStub, ConsentPromptWhenNotElevated) {
  sys().SetElevated(false);
  shell().SetConsentRefused(true);
  EXPECT_EQ(Run(kStub, "/passive"), sysutil::kExitCancelled);
  EXPECT_TRUE(LeftNothing());
  EXPECT_TRUE(setupStarts.empty());

  shell().SetConsentRefused(false);
  EXPECT_EQ(Run(kStub, "/passive"), sysutil::kExitSuccess);
  ASSERT_EQ(setupStarts.size(), 1u);
  EXPECT_EQ(setupStarts[0].kind, sim::LaunchKind::kShellExecuteEx);
  EXPECT_EQ(setupStarts[0].verb, "runas");
  EXPECT_EQ(setupStarts[0].parameters,
            "/passive \"/log=" + std::string(kLog) + "\"");
  // Passive: the progress windows show, but no box.
  EXPECT_FALSE(ui().Windows().empty());
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

// Without switches the stub starts the setup program as it always did and
// does not wait; the setup program only learns where the log is.
TEST_F(UnattendedStub, WatchedRunSharesItsLogAndDoesNotWait) {
  EXPECT_EQ(Run(kStub), sysutil::kExitSuccess);
  ASSERT_EQ(setupStarts.size(), 1u);
  EXPECT_EQ(setupStarts[0].kind, sim::LaunchKind::kShellExecuteEx);
  EXPECT_EQ(setupStarts[0].parameters, "\"/log=" + std::string(kLog) + "\"");
  EXPECT_EQ(shell().OpenProcessCount(), 0u);
  EXPECT_NE(LogText().find("stub: exit code 0"), std::string::npos);
}

TEST_F(UnattendedStub, SecondRunAndWrongSwitchExtractNothing) {
  const struct {
    const char* name;
    const char* mutex;
    const char* arguments;
    int exitCode;
  } cases[] = {
      {"another stub", sysutil::kStubRunMutex, "/quiet",
       sysutil::kExitAnotherRun},
      {"a setup program", sysutil::kSetupRunMutex, "/quiet",
       sysutil::kExitAnotherRun},
      {"unknown switch", nullptr, "/quiet /bogus",
       sysutil::kExitBadCommandLine},
  };
  for (const auto& c : cases) {
    if (c.mutex != nullptr) sys().HoldMutexElsewhere(c.mutex);
    EXPECT_EQ(Run(kStub, c.arguments), c.exitCode) << c.name;
    if (c.mutex != nullptr) sys().ForgetMutex(c.mutex);
    EXPECT_TRUE(LeftNothing()) << c.name;
  }
  EXPECT_TRUE(setupStarts.empty());
  EXPECT_TRUE(ui().MessageBoxes().empty());
  EXPECT_TRUE(sys().MutexesHeldHere().empty());
}

}  // namespace
