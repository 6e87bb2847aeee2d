// The run's log and the message boxes that go through it, on the simulated
// machine: the line format, two programs appending to one file, the boxes of
// an unattended run answered without being shown, and a log that cannot be
// written, which changes nothing of the run.
#include <gtest/gtest.h>

#include "support/SimTestFixture.h"
#include "sysutil/Boxes.h"
#include "sysutil/InstallLog.h"

namespace sysutil {
namespace {

using InstallLogTest = sim::SimTest;

constexpr const char* kLog = "C:\\Temp\\run.log";

TEST_F(InstallLogTest, LinesOfTwoProgramsInOneFile) {
  files().PutFolder("C:\\Temp");
  machine.SetClock(132000000000000000ull);  // 2019-04-17 18:40:00 UTC
  sys().SetUtcOffsetMinutes(60);
  StartLog(kLog, "stub");
  EXPECT_EQ(LogPath(), kLog);
  Log("package folder C:\\Temp\\pkg\\");
  StopLog();
  StartLog(kLog, "setup");
  LogError("could not place C:\\x.exe", platform::kErrAccessDenied);
  StopLog();
  Log("after the end");  // goes nowhere
  EXPECT_EQ(files().FileContent(kLog),
            "2019-04-17 19:40:00.000 stub: package folder C:\\Temp\\pkg\\\r\n"
            "2019-04-17 19:40:00.000 setup: could not place C:\\x.exe: error 5 "
            "(Access is denied.)\r\n");
}

TEST_F(InstallLogTest, FirstLineNamesTheProgramAndItsSituation) {
  files().PutFolder("C:\\Temp");
  sys().SetModuleFileName("C:\\Temp\\pkg\\setup.exe");
  sys().SetCommandLine("\"C:\\Temp\\pkg\\setup.exe\" /quiet");
  sys().SetElevated(false);
  StartLog(kLog, "setup");
  LogRunStart("1.1.0");
  StopLog();
  EXPECT_EQ(files().FileContent(kLog),
            "2001-01-01 00:00:00.000 setup: started C:\\Temp\\pkg\\setup.exe, "
            "version 1.1.0; command line: \"C:\\Temp\\pkg\\setup.exe\" /quiet; "
            "Windows version code 11 (6.1 build 7601); elevated: no\r\n");
}

TEST_F(InstallLogTest, DefaultPathInTheTemporaryFolder) {
  EXPECT_EQ(DefaultLogPath(), "");  // no TEMP: no folder to write to
  sys().SetEnvironmentVariable("TEMP", "C:\\Users\\me\\AppData\\Local\\Temp");
  machine.SetClock(132000000000000000ull);
  EXPECT_EQ(DefaultLogPath(),
            "C:\\Users\\me\\AppData\\Local\\Temp\\Veltane Setup "
            "20190417-184000.log");
}

// A log that cannot be opened, or that fails while written, is given up:
// nothing is shown, and what follows still runs.
TEST_F(InstallLogTest, UnwritableLogIsGivenUpSilently) {
  StartLog("C:\\No\\Such\\Folder\\run.log", "setup");
  EXPECT_EQ(LogPath(), "");
  Log("nowhere");
  files().PutFolder("C:\\Temp");
  StartLog(kLog, "setup");
  Log("first");
  files().SetDiskFullAfter(10);
  Log("this one fills the disk");
  files().ClearDiskFull();
  Log("never written: the log was given up");
  EXPECT_EQ(LogPath(), "");
  EXPECT_TRUE(ui().MessageBoxes().empty());
  const std::string written = *files().FileContent(kLog);
  EXPECT_NE(written.find("setup: first\r\n"), std::string::npos);
  EXPECT_EQ(written.find("never written"), std::string::npos);
}

// Each box is logged with its answer; unattended, none is shown and the
// caller's answer stands for the user's.
TEST_F(InstallLogTest, BoxesAreLoggedAndUnattendedNotShown) {
  files().PutFolder("C:\\Temp");
  StartLog(kLog, "setup");
  ui().QueueMessageBoxAnswer(platform::kIdNo);
  EXPECT_EQ(
      ShowBox(0, "Install?", "Setup", platform::kMbYesNo, platform::kIdYes),
      platform::kIdNo);
  for (const TRunStyle style : {TRunStyle::kPassive, TRunStyle::kQuiet}) {
    SetRunStyle(style);
    EXPECT_TRUE(IsUnattended());
    EXPECT_EQ(
        ShowBox(0, "Install?", "Setup", platform::kMbYesNo, platform::kIdYes),
        platform::kIdYes);
  }
  SetRunStyle(TRunStyle::kInteractive);
  StopLog();
  EXPECT_EQ(ui().MessageBoxes().size(), 1u);
  EXPECT_EQ(
      files().FileContent(kLog),
      "2001-01-01 00:00:00.000 setup: box \"Setup\" shown: \"Install?\" -> "
      "No\r\n"
      "2001-01-01 00:00:00.000 setup: box \"Setup\" not shown (unattended): "
      "\"Install?\" -> Yes\r\n"
      "2001-01-01 00:00:00.000 setup: box \"Setup\" not shown (unattended): "
      "\"Install?\" -> Yes\r\n");
}

}  // namespace
}  // namespace sysutil
