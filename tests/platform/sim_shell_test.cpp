// The simulated shell: every start is recorded and succeeds only when its
// program file exists (unless a test says otherwise), shortcuts are real
// files that decode back, and windows of other programs can be found.
#include <gtest/gtest.h>

#include "support/SimTestFixture.h"

namespace {

// Drives the simulated shell from both sides: calls go in through the platform interface that
// Shl() returns, while shell() and files() prepare the machine beforehand and read back what was
// recorded. The launch tests put program files in place, start something, and compare the returned
// value with the entry added to Launches(). That list keeps growing within a test, so the checks
// go by position or take the last entry. SaveShellLink depends on a preceding InitializeOle, and a
// window of another program has to be added before FindTopWindow can return it.
platform::Shell& Shl() { return platform::Shl(); }

class SimShellTest : public sim::SimTest {};

TEST_F(SimShellTest, CreateProcessFindsTheProgramItsCommandLineNames) {
  files().PutFile("C:\\Program Files\\App\\run.exe", "MZ");
  files().PutFile("C:\\WINDOWS\\system32\\notepad.exe", "MZ");
  // Stored in capitals, while a case below asks for setup.exe: the lookup ignores case, and the
  // record keeps the spelling of the command line, not that of the disk.
  files().PutFile("C:\\Temp\\Pkg\\SETUP.EXE", "MZ");
  struct Case {
    const char* commandLine;
    // The path the record should name, also when the start fails: the missing program is still
    // resolved to its path, and an empty command line gives an empty one.
    const char* programFile;
    bool started;
  } cases[] = {
      {"\"C:\\Program Files\\App\\run.exe\" /x",
       "C:\\Program Files\\App\\run.exe", true},
      // Unquoted: each blank in turn may end the program's name.
      {"C:\\Program Files\\App\\run.exe /x", "C:\\Program Files\\App\\run.exe",
       true},
      {"C:\\Program Files\\App\\run /x", "C:\\Program Files\\App\\run.exe",
       true},
      {"notepad C:\\readme.txt", "C:\\WINDOWS\\system32\\notepad.exe", true},
      {"C:\\Temp\\Pkg\\setup.exe", "C:\\Temp\\Pkg\\setup.exe", true},
      {"\"C:\\Temp\\Missing.exe\"", "C:\\Temp\\Missing.exe", false},
      {"", "", false},
  };
  // For C:\Program Files\App\run /x the first blank would end the name at C:\Program, which does
  // not exist; the next one gives C:\Program Files\App\run, which is found once .exe is added.
  for (const Case& c : cases) {
    // The inner comparison turns the error code into a bool, so one check covers the started and
    // the refused cases.
    EXPECT_EQ(Shl().CreateProcessWithCommandLine(
                  c.commandLine, platform::kSwShowNormal, 0x220, nullptr) ==
                  platform::kErrSuccess,
              c.started)
        << c.commandLine;
    // A failed start is recorded too, so the last entry belongs to this case and not to the one
    // before.
    const sim::Launch& launch = shell().Launches().back();
    EXPECT_EQ(launch.kind, sim::LaunchKind::kCreateProcess);
    EXPECT_EQ(launch.commandLine, c.commandLine);
    EXPECT_EQ(launch.file, c.programFile) << c.commandLine;
    EXPECT_EQ(launch.creationFlags, 0x220u);
    EXPECT_EQ(launch.succeeded, c.started);
  }
  // One entry for each call, seven here: trying several possible names for one command line must
  // not add entries.
  EXPECT_EQ(shell().Launches().size(), std::size(cases));

  // The policy overrides the file check both ways: C:\nothing.exe does not exist and starts, then
  // notepad, which does exist in system32, fails.
  shell().SetLaunchPolicy(sim::LaunchPolicy::kAlwaysSucceed);
  EXPECT_EQ(Shl().CreateProcessWithCommandLine("C:\\nothing.exe",
                                               platform::kSwHide, 0, nullptr),
            platform::kErrSuccess);
  shell().SetLaunchPolicy(sim::LaunchPolicy::kAlwaysFail);
  EXPECT_EQ(Shl().CreateProcessWithCommandLine("notepad", platform::kSwHide, 0,
                                               nullptr),
            platform::kErrFileNotFound);
  // WinExec has no separate error code: a result of 31 or less is the failure itself, and 2 means
  // file not found.
  EXPECT_EQ(Shl().WinExecCommand("notepad", platform::kSwHide), 2u);
}

// The starts up to the reachability check are looked up afterwards by index, so their order
// matters: 0 is WinExec, 1 and 2 ShellExecute, 3 and 4 the extended form, 5 and 6 the dispatch
// through the desktop shell.
TEST_F(SimShellTest, ShellStartsReportAsTheirApiDoes) {
  files().PutFile("C:\\Apps\\V\\ReadMe.rtf", "{\\rtf}");
  files().PutFile("C:\\Temp\\sarnel_r.exe", "MZ");
  EXPECT_GT(Shl().WinExecCommand("C:\\Temp\\sarnel_r.exe VREMOVE",
                                 platform::kSwShowNormal),
            31u);
  // The file name is relative and is found through the directory argument; ShellExecute reports
  // success by a value above 32.
  EXPECT_GT(Shl().ShellExecuteVerb(0, "OPEN", "ReadMe.rtf", "", "C:\\Apps\\V",
                                   platform::kSwShowNormal),
            32);
  EXPECT_EQ(Shl().ShellExecuteVerb(0, "", "C:\\Apps\\V\\none.rtf", "", "",
                                   platform::kSwShowNormal),
            2);  // SE_ERR_FNF

  platform::ShellExecuteRequest request;
  request.verb = "runas";
  request.file = "C:\\Temp\\sarnel_r.exe";
  EXPECT_EQ(Shl().ShellExecuteExtended(request, nullptr),
            platform::kErrSuccess);
  request.file = "C:\\Temp\\gone.exe";
  request.hasParameters = true;
  request.parameters = "/x";
  EXPECT_EQ(Shl().ShellExecuteExtended(request, nullptr),
            platform::kErrFileNotFound);

  // WVeltane.exe was not put on the disk, yet this succeeds: the result here follows whether the
  // desktop shell can be reached.
  EXPECT_TRUE(Shl().ShellDispatchExecute("C:\\Apps\\V\\WVeltane.exe", ""));
  shell().SetDesktopShellReachable(false);
  EXPECT_FALSE(Shl().ShellDispatchExecute("C:\\Apps\\V\\WVeltane.exe", ""));

  const std::vector<sim::Launch>& launches = shell().Launches();
  // Asserted, because the indexes below would read past the end of a shorter list.
  ASSERT_EQ(launches.size(), 7u);
  EXPECT_EQ(launches[0].kind, sim::LaunchKind::kWinExec);
  EXPECT_EQ(launches[1].kind, sim::LaunchKind::kShellExecute);
  EXPECT_EQ(launches[1].verb, "OPEN");
  EXPECT_EQ(launches[1].directory, "C:\\Apps\\V");
  EXPECT_EQ(launches[3].kind, sim::LaunchKind::kShellExecuteEx);
  EXPECT_FALSE(launches[3].hasParameters);  // a null pointer was passed
  EXPECT_TRUE(launches[4].hasParameters);
  EXPECT_EQ(launches[4].parameters, "/x");
  EXPECT_EQ(launches[5].kind, sim::LaunchKind::kShellDispatch);
  EXPECT_TRUE(launches[5].succeeded);
  EXPECT_FALSE(launches[6].succeeded);

  // A refused consent prompt is the system's "cancelled".
  shell().SetConsentRefused(true);
  // Back to the program that exists, so that the refusal, and not the missing gone.exe, is what
  // makes the start fail.
  request.file = "C:\\Temp\\sarnel_r.exe";
  EXPECT_EQ(Shl().ShellExecuteExtended(request, nullptr),
            platform::kErrCancelled);
  EXPECT_FALSE(shell().Launches().back().succeeded);
}

TEST_F(SimShellTest, ShortcutsAreFilesThatDecodeBack) {
  platform::ShellLink link;
  link.target = "C:\\Apps\\V\\WVeltane.exe";
  link.arguments = "/REMOVE \"x y\"";
  link.workingDirectory = "C:\\Apps\\V\\";
  link.description = "line1\nline2";  // any bytes survive
  link.iconFile = "C:\\Apps\\V\\WVeltane.exe";
  link.iconIndex = 2;
  link.showCommand = 3;
  link.hotKey = 0x0641;
  const std::string path = "C:\\Menu\\Veltane\\Veltane.lnk";

  // Before OleInitialize the link object cannot be made.
  files().PutFolder("C:\\Menu\\Veltane");
  // The folder is already there, so the missing OLE start is what this failure shows.
  EXPECT_EQ(Shl().SaveShellLink(link, path), sim::kHresultNotInitialized);
  ASSERT_TRUE(Shl().InitializeOle());

  // A missing folder is reported and not made on the way.
  EXPECT_EQ(Shl().SaveShellLink(link, "C:\\Menu\\Missing\\V.lnk"),
            sim::kHresultPathNotFound);
  ASSERT_EQ(Shl().SaveShellLink(link, path), 0);
  ASSERT_TRUE(files().FileExists(path));
  const std::optional<platform::ShellLink> read = shell().ReadShellLink(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->target, link.target);
  EXPECT_EQ(read->arguments, link.arguments);
  EXPECT_EQ(read->workingDirectory, link.workingDirectory);
  EXPECT_EQ(read->description, link.description);
  EXPECT_EQ(read->iconFile, link.iconFile);
  EXPECT_EQ(read->iconIndex, 2);
  EXPECT_EQ(read->showCommand, 3);
  EXPECT_EQ(read->hotKey, 0x0641);

  files().PutFile("C:\\Menu\\plain.lnk", "not a link");
  EXPECT_FALSE(shell().ReadShellLink("C:\\Menu\\plain.lnk").has_value());
  files().SetDiskFullAfter(3);
  // The Win32 code goes into the low 16 bits under 0x8007: ERROR_DISK_FULL is 112, or 0x70, which
  // gives 0x80070070. The cast makes it the signed value that SaveShellLink returns.
  EXPECT_EQ(Shl().SaveShellLink(link, "C:\\Menu\\full.lnk"),
            static_cast<std::int32_t>(0x80070070u));  // from ERROR_DISK_FULL

  Shl().UninitializeOle();
  EXPECT_EQ(shell().OleInitCount(), 1);
  EXPECT_EQ(shell().OleUninitCount(), 1);
  // The same link and path were saved above, so the ended OLE session is the one thing that has
  // changed.
  EXPECT_EQ(Shl().SaveShellLink(link, path), sim::kHresultNotInitialized);
  shell().SetOleFails(true);
  EXPECT_FALSE(Shl().InitializeOle());
}

TEST_F(SimShellTest, FindsTopLevelWindowsByClassAndTitle) {
  const platform::WindowHandle app =
      shell().AddTopWindow("TfWVeltane", "Veltane for Windows");
  EXPECT_EQ(Shl().FindTopWindow("TfWVeltane", "Veltane for Windows"), app);
  // Case is ignored for class and title, but both must match in full: the title "Veltane" alone
  // finds nothing.
  EXPECT_EQ(Shl().FindTopWindow("tfwveltane", "VELTANE FOR WINDOWS"), app);
  EXPECT_EQ(Shl().FindTopWindow("TfWVeltane", "Veltane"), 0u);
  EXPECT_EQ(Shl().FindTopWindow("Other", "Veltane for Windows"), 0u);
  shell().RemoveTopWindow(app);
  EXPECT_EQ(Shl().FindTopWindow("TfWVeltane", "Veltane for Windows"), 0u);

  // The program's own top-level windows count, child windows do not.
  const platform::WindowHandle own = platform::Ui().CreatePlainWindow(
      0, "#32770", "Installer", 0, 0, 0, 10, 10, 0, 0);
  platform::Ui().CreatePlainWindow(0, "STATIC", "label", platform::kWsChild, 0,
                                   0, 5, 5, own, 1);
  EXPECT_EQ(Shl().FindTopWindow("#32770", "Installer"), own);
  EXPECT_EQ(Shl().FindTopWindow("STATIC", "label"), 0u);
}

}  // namespace
