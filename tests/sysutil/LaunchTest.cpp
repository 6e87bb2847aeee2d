// Program launching, on the simulated machine (nothing is really started;
// the sim records every start).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimTestFixture.h"
#include "sysutil/Launch.h"

namespace sysutil {
namespace {

using LaunchTest = sim::SimTest;
using sim::LaunchKind;

// The command line is the quoted program, one blank and the parameters, with blanks cut from the
// end only. For "  /x  " the joining blank and the two leading ones give three blanks before /x,
// while the two after it go. Empty parameters leave just the joining blank, which is cut as well,
// so the line ends at the closing quote.
TEST_F(LaunchTest, RunCommandQuotesTheProgramAndTrimsTheLine) {
  files().PutFile("C:\\Program Files\\V\\WVeltane.exe", "MZ");
  struct Case {
    std::string parameters, commandLine;
  } cases[] = {
      {"", "\"C:\\Program Files\\V\\WVeltane.exe\""},
      {"/x y", "\"C:\\Program Files\\V\\WVeltane.exe\" /x y"},
      {"  /x  ", "\"C:\\Program Files\\V\\WVeltane.exe\"   /x"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(RunCommand("C:\\Program Files\\V\\WVeltane.exe", c.parameters));
    // The newest record is fetched again in each pass, since a further start can grow the list and
    // leave an older reference dangling.
    const sim::Launch& launch = shell().Launches().back();
    EXPECT_EQ(launch.kind, LaunchKind::kCreateProcess);
    EXPECT_EQ(launch.commandLine, c.commandLine);
    EXPECT_EQ(launch.show, platform::kSwShowNormal);
    // 0x200 asks for the new process group and 0x20 for normal priority.
    EXPECT_EQ(launch.creationFlags, 0x220u);  // new group, normal priority
  }
}

// RunCommand reduces the outcome to true or false, while StartProcess takes a finished command
// line and hands back the platform's error code.
TEST_F(LaunchTest, StartFailsForAMissingProgram) {
  EXPECT_FALSE(RunCommand("C:\\missing.exe", ""));
  EXPECT_EQ(StartProcess("C:\\missing.exe /a", platform::kSwHide),
            platform::kErrFileNotFound);
  // Failed starts are recorded too, so both attempts are in the list. The size is asserted first
  // because the next line indexes the second record.
  ASSERT_EQ(shell().Launches().size(), 2u);
  EXPECT_EQ(shell().Launches()[1].show, platform::kSwHide);
}

// ReadMe.rtf is never put on the simulated disk: the test looks at what is handed to the shell,
// not at whether the document opens.
TEST_F(LaunchTest, ShellOpenUsesTheDesktopAndTheOpenVerb) {
  ShellOpen("C:\\Pkg\\ReadMe.rtf");
  ASSERT_EQ(shell().Launches().size(), 1u);
  const sim::Launch& launch = shell().Launches()[0];
  EXPECT_EQ(launch.kind, LaunchKind::kShellExecute);
  EXPECT_EQ(launch.owner, sim::kSimDesktopWindow);
  EXPECT_EQ(launch.verb, "OPEN");
  EXPECT_EQ(launch.file, "C:\\Pkg\\ReadMe.rtf");
  EXPECT_EQ(launch.parameters, "");
  EXPECT_EQ(launch.directory, "");
  EXPECT_EQ(launch.show, platform::kSwShowNormal);
}

// A start without parameters must differ from one with an empty text, which hasParameters makes
// visible. The third call names a program that isn't there, and its attempt still counts among the
// three records.
TEST_F(LaunchTest, RunElevatedPassesNoParametersWhenEmpty) {
  files().PutFile("C:\\Temp\\Setup\\SETUP.EXE", "MZ");
  EXPECT_TRUE(
      RunElevated("C:\\Temp\\Setup\\SETUP.EXE", "", platform::kSwShowNormal));
  EXPECT_TRUE(
      RunElevated("C:\\Temp\\Setup\\SETUP.EXE", "/q", platform::kSwHide));
  EXPECT_FALSE(RunElevated("C:\\none.exe", "", platform::kSwShowNormal));
  const std::vector<sim::Launch>& launches = shell().Launches();
  ASSERT_EQ(launches.size(), 3u);
  for (const sim::Launch& launch : launches) {
    EXPECT_EQ(launch.kind, LaunchKind::kShellExecuteEx);
    // 0x400 suppresses the error UI and 0x200 substitutes environment variables. The bit that asks
    // for a process handle, 0x40, is not set, as RunElevated gives its caller none.
    EXPECT_EQ(launch.mask, 0x600u);  // no error UI, environment substitution
    EXPECT_EQ(launch.owner, 0u);
    EXPECT_EQ(launch.verb, "runas");
  }
  EXPECT_FALSE(launches[0].hasParameters);
  EXPECT_TRUE(launches[1].hasParameters);
  EXPECT_EQ(launches[1].parameters, "/q");
  EXPECT_EQ(launches[1].show, platform::kSwHide);
}

// Callers can tell a user who said no from a program that couldn't be started, because the two
// come back as different error codes. SETUP.EXE exists here, so the refusal is the one thing left
// that can stop the second start.
TEST_F(LaunchTest, StartElevatedTellsARefusedConsentFromAFailedStart) {
  files().PutFile("C:\\Temp\\Setup\\SETUP.EXE", "MZ");
  EXPECT_EQ(StartElevated("C:\\none.exe", "", platform::kSwShowNormal),
            platform::kErrFileNotFound);
  shell().SetConsentRefused(true);
  EXPECT_EQ(
      StartElevated("C:\\Temp\\Setup\\SETUP.EXE", "", platform::kSwShowNormal),
      platform::kErrCancelled);
}

// The waitable starts give the process's handle, whose exit code is the
// started program's.
TEST_F(LaunchTest, StartedProgramsCanBeWaitedFor) {
  files().PutFile("C:\\Temp\\Setup\\SETUP.EXE", "MZ");
  // The exit code depends on the kind of launch, 1603 for the elevated start and 7 for the plain
  // one, so a handle that belonged to the wrong start would show up in the comparison below.
  shell().SetProgramRunner([](const sim::Launch& launch) {
    return launch.kind == LaunchKind::kShellExecuteEx ? 1603u : 7u;
  });
  for (const bool elevated : {true, false}) {
    platform::ProcessHandle process = 0;
    ASSERT_EQ(elevated ? StartElevated("C:\\Temp\\Setup\\SETUP.EXE", "/quiet",
                                       platform::kSwShowNormal, &process)
                       : StartCommand("C:\\Temp\\Setup\\SETUP.EXE", "/quiet",
                                      &process),
              platform::kErrSuccess);
    std::uint32_t exitCode = 0;
    ASSERT_EQ(platform::Shl().WaitForProcessExit(process, &exitCode),
              platform::kErrSuccess);
    EXPECT_EQ(exitCode, elevated ? 1603u : 7u);
  }
  // Nothing in the loop closes a handle, so a count of zero means that the wait also released it.
  // A handle must not be used again after WaitForProcessExit.
  EXPECT_EQ(shell().OpenProcessCount(), 0u);
}

// Program and parameters travel as one text joined by a comma, and have to come apart at the right
// one. In "C:\Smith, Jones\Veltane\WVeltane.exe,x,y" that is the second of three, so splitting at
// the first or at the last comma would both fail.
TEST_F(LaunchTest, RunAsShellUserGoesThroughTheDesktopShell) {
  const std::string commaFolder = "C:\\Smith, Jones\\Veltane\\WVeltane.exe";
  files().PutFile("C:\\A\\B.exe", "MZ");
  files().PutFile(commaFolder, "MZ");
  struct Case {
    std::string program, parameters;
  } cases[] = {
      {"C:\\A\\B.exe", ""},
      {"C:\\A\\B.exe", "-x"},
      {"C:\\A\\B.exe", "a,b"},
      // A comma in the install folder belongs to the program path.
      {commaFolder, ""},
      {commaFolder, "x,y"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(RunAsShellUser(c.program, c.parameters)) << c.program;
    const sim::Launch& launch = shell().Launches().back();
    EXPECT_EQ(launch.kind, LaunchKind::kShellDispatch);
    EXPECT_EQ(launch.file, c.program);
    EXPECT_EQ(launch.parameters, c.parameters);
    EXPECT_TRUE(launch.succeeded);
  }
  // One record per case: no start is tried a second time with another split.
  EXPECT_EQ(shell().Launches().size(), 5u);
}

TEST_F(LaunchTest, RunAsShellUserStartsNothingWithoutTheDesktopShell) {
  // A plain start from the elevated caller would run the program elevated.
  files().PutFile("C:\\A\\B.exe", "MZ");
  shell().SetDesktopShellReachable(false);
  EXPECT_FALSE(RunAsShellUser("C:\\A\\B.exe", ""));
  // The single record is the failed attempt through the desktop shell, which shows that no other
  // way of starting was tried after it.
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_EQ(shell().Launches()[0].kind, LaunchKind::kShellDispatch);
  EXPECT_FALSE(shell().Launches()[0].succeeded);
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

TEST_F(LaunchTest, RunAsShellUserRefusesAnOverlongBlock) {
  // program + ',' + parameters may take 260 characters, not one more.
  const std::string program = "C:\\" + std::string(250, 'p') + ".exe";  // 257
  files().PutFile(program, "MZ");
  EXPECT_TRUE(RunAsShellUser(program, "ab"));    // 260
  EXPECT_FALSE(RunAsShellUser(program, "abc"));  // 261: nothing started
  // The overlong block is turned down before the shell is asked, so unlike a start that fails, it
  // leaves no record.
  EXPECT_EQ(shell().Launches().size(), 1u);
}

}  // namespace
}  // namespace sysutil
