// Tests of the Win32 backend's System, Shell and window services against
// what a fresh Wine prefix (reporting Windows 7) answers: the value
// conversions at the boundary (version record, comparison results, time
// conversion, window handles and rectangles) and the process starts. Run
// under 32-bit Wine with a display by scripts/checks/10-wine-contract.sh.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/win32/Win32Platform.h"

namespace {

class Win32SystemTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Install(&machine_); }
  void TearDown() override { platform::Install(nullptr); }

  // Started programs run on their own, so their effect is polled for every 100 ms. Gives false
  // after 20 seconds, and accepts a folder as well as a file.
  bool WaitFor(const std::string& path) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (machine_.Files().GetAttributes(path) != platform::kInvalidAttributes)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  platform::win32::Win32Platform machine_;
};

TEST_F(Win32SystemTest, FoldersVersionAndOwnName) {
  platform::System& system = machine_.Sys();
  // Compared without regard to case, since the spelling of these folders may differ in case while
  // naming the same place.
  EXPECT_EQ(
      system.CompareTextIgnoreCase(system.WindowsDirectory(), "C:\\windows"),
      0);
  EXPECT_EQ(system.CompareTextIgnoreCase(system.SystemDirectory(),
                                         "C:\\windows\\system32"),
            0);
  const std::string self = system.ModuleFileName();
  const std::string suffix = "win32_backend_tests.exe";
  // Guards the substr below: with a shorter name the unsigned subtraction would wrap and substr
  // would throw. Only the end is compared, so the suite may lie in any folder, but its program
  // must keep this file name.
  ASSERT_GE(self.size(), suffix.size());
  EXPECT_EQ(self.substr(self.size() - suffix.size()), suffix);
  EXPECT_NE(system.CommandLine().find(suffix), std::string::npos);

  platform::VersionRecord version;
  ASSERT_TRUE(system.GetVersionRecord(&version));
  // Platform 2 is the NT family, and 6.1 build 7601 is Windows 7 with Service Pack 1.
  EXPECT_EQ(version.platformId, 2u);
  EXPECT_EQ(version.major, 6u);
  EXPECT_EQ(version.minor, 1u);
  EXPECT_EQ(version.build, 7601u);
  EXPECT_EQ(version.servicePack, "Service Pack 1");
}

TEST_F(Win32SystemTest, ComparisonAndExpansionResults) {
  platform::System& system = machine_.Sys();
  struct Row {
    const char* a;
    const char* b;
    int sign;
  };
  const Row rows[] = {{"Setup.EXE", "setup.exe", 0},
                      {"abc", "ABD", -1},
                      {"abcd", "ABC", 1},
                      {"", "a", -1}};
  for (const Row& row : rows) {
    const int result = system.CompareTextIgnoreCase(row.a, row.b);
    // Reduces the result to -1, 0 or 1, because only its sign has a meaning. A result of 5 gives 1
    // - 0 = 1, and -5 gives 0 - 1 = -1.
    EXPECT_EQ((result > 0) - (result < 0), row.sign) << row.a << " " << row.b;
  }

  const std::string source = "%SystemRoot%\\x";
  // Called twice: without a buffer it returns the size needed, counting the closing NUL, and then
  // it fills a buffer of that size. "C:\windows\x" has 12 characters, so 13 are needed.
  const std::uint32_t needed = system.ExpandEnvironment(source, nullptr, 0);
  ASSERT_GT(needed, 0u);
  std::string expanded(needed, '\0');
  EXPECT_EQ(system.ExpandEnvironment(source, expanded.data(), needed), needed);
  // Drops the NUL, which would otherwise be part of the string and of its length.
  expanded.resize(needed - 1);
  EXPECT_EQ(system.CompareTextIgnoreCase(expanded, "C:\\windows\\x"), 0);
}

TEST_F(Win32SystemTest, LocalTimeConvertsValidDatesOnly) {
  platform::SystemTime date;
  date.year = 2001, date.month = 2, date.day = 3, date.hour = 4;
  platform::FileTime first = 0, later = 0;
  ASSERT_TRUE(machine_.Sys().LocalSystemTimeToFileTime(date, &first));
  date.hour = 5;
  ASSERT_TRUE(machine_.Sys().LocalSystemTimeToFileTime(date, &later));
  // Only the difference is checked, since the absolute values depend on the machine's time zone.
  // 3600 seconds times 10,000,000 units make 36,000,000,000.
  EXPECT_EQ(later - first, 36000000000ULL);  // one hour in 100 ns units
  date.month = 13;
  EXPECT_FALSE(machine_.Sys().LocalSystemTimeToFileTime(date, &first));
}

TEST_F(Win32SystemTest, ProcessStartsAndTheirFailures) {
  platform::Shell& shell = machine_.Shl();
  const std::string cmd = machine_.Sys().SystemDirectory() + "\\cmd.exe";
  const std::string folder = "C:\\win32-system-tests";
  machine_.Files().MakeDirectory(folder);
  // CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS, as the launchers pass.
  ASSERT_EQ(shell.CreateProcessWithCommandLine(
                "\"" + cmd + "\" /c mkdir " + folder + "\\created",
                platform::kSwHide, 0x220, nullptr),
            platform::kErrSuccess);
  EXPECT_TRUE(WaitFor(folder + "\\created"));
  // WinExec reports success by a value above 31; 31 and below are errors.
  EXPECT_GT(shell.WinExecCommand(cmd + " /c mkdir " + folder + "\\exec",
                                 platform::kSwHide),
            31u);
  EXPECT_TRUE(WaitFor(folder + "\\exec"));

  // A start that is waited for gives the program's exit code, by either way.
  platform::ProcessHandle process = 0;
  ASSERT_EQ(
      shell.CreateProcessWithCommandLine("\"" + cmd + "\" /c exit 7",
                                         platform::kSwHide, 0x220, &process),
      platform::kErrSuccess);
  std::uint32_t exitCode = 0;
  EXPECT_EQ(shell.WaitForProcessExit(process, &exitCode),
            platform::kErrSuccess);
  EXPECT_EQ(exitCode, 7u);
  platform::ShellExecuteRequest exiting;
  exiting.mask = 0x600;
  exiting.file = cmd;
  exiting.hasParameters = true;
  // An exit code above 255 shows that the whole value comes back: cut to one byte, 1603 (0x643)
  // would read as 67 (0x43).
  exiting.parameters = "/c exit 1603";
  exiting.show = platform::kSwHide;
  ASSERT_EQ(shell.ShellExecuteExtended(exiting, &process),
            platform::kErrSuccess);
  // The shell can report success without giving a process, for instance when a running program
  // takes over the request, so the handle is checked before it is waited on.
  ASSERT_NE(process, 0);
  EXPECT_EQ(shell.WaitForProcessExit(process, &exitCode),
            platform::kErrSuccess);
  EXPECT_EQ(exitCode, 1603u);

  EXPECT_EQ(shell.CreateProcessWithCommandLine("\"C:\\no\\such\\program.exe\"",
                                               platform::kSwShowNormal, 0x220,
                                               nullptr),
            platform::kErrFileNotFound);
  platform::ShellExecuteRequest request;
  request.mask = 0x600;  // SEE_MASK_FLAG_NO_UI | SEE_MASK_DOENVSUBST
  request.verb = "runas";
  request.file = "C:\\no\\such\\program.exe";
  // Any error will do here, unlike the plain start above, which must report exactly that the file
  // was not found.
  EXPECT_NE(shell.ShellExecuteExtended(request, nullptr),
            platform::kErrSuccess);
  // A document that is not there: an error value (32 or below).
  EXPECT_LE(shell.ShellExecuteVerb(0, "OPEN", folder + "\\x.noassoc", "", "",
                                   platform::kSwShowNormal),
            32);
  // The inner folders go first; the empty string then stands for the parent itself, which has to
  // be empty by that time.
  for (const char* made : {"\\created", "\\exec", ""}) {
    machine_.Files().RemoveDirectoryAt(folder + made);
  }
}

TEST_F(Win32SystemTest, PlainWindowsAndDesktopRectangle) {
  platform::UserInterface& ui = machine_.Ui();
  const platform::WindowHandle desktop = ui.DesktopWindow();
  ASSERT_NE(desktop, 0u);
  const platform::Rect screen = ui.WindowRect(desktop);
  EXPECT_EQ(screen.right - screen.left, 1024);  // the check's Xvfb screen
  EXPECT_EQ(screen.bottom - screen.top, 768);

  // "#32770" is the system's own dialog class, so no class has to be registered first. Without the
  // child style the position is in screen coordinates, and 387 centers the window across the
  // screen: (1024 - 250) / 2.
  const platform::WindowHandle window =
      ui.CreatePlainWindow(0, "#32770", "Installer", platform::kWsBorder, 387,
                           359, 250, 75, desktop, 0);
  ASSERT_NE(window, 0u);
  // As a child window, the label is placed relative to the client area of its parent, not to the
  // screen.
  const platform::WindowHandle label = ui.CreatePlainWindow(
      0, "STATIC", "Extracting, 0% complete",
      platform::kWsChild | platform::kWsVisible, 15, 10, 250, 20, window, 0);
  ASSERT_NE(label, 0u);
  ui.ShowWindowCommand(window, platform::kSwShowNormal);
  ui.RepaintWindow(window);
  ui.PumpWaitingMessages();
  const platform::Rect placed = ui.WindowRect(window);
  // The rectangle holds edges, not sizes: a window 250 wide at 387 has its right edge at 637, so
  // width and height are checked as differences.
  EXPECT_EQ(placed.left, 387);
  EXPECT_EQ(placed.top, 359);
  EXPECT_EQ(placed.right - placed.left, 250);
  EXPECT_EQ(placed.bottom - placed.top, 75);
  // Creation with an unregistered class must come back as handle 0, the value the checks above
  // take for failure.
  EXPECT_EQ(ui.CreatePlainWindow(0, "NoSuchClass", "", 0, 0, 0, 1, 1, 0, 0),
            0u);
  ui.ShowWindowCommand(window, platform::kSwHide);
}

}  // namespace
