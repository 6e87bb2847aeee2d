// The install procedure run whole on the simulated machine, through the
// start-up and the form's Install handler: files, attributes, registry
// values, shortcuts, program starts and message boxes in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SetupTestSupport.h"
#include "setup/SetupEntry.h"
#include "setup/SetupState.h"

namespace setup_test {
namespace {

// Each test lays out a simulated machine, runs the installation once or twice and compares what is
// left with what should be there. PutPackage and PutScript supply the input and Answer the
// replies, which has to happen before RunInstall, since that call goes through to the end. The
// results are then read from the files, the registry, the shell's launches, the logged message
// boxes and the recording window. Parameterized groups cover the ways a run can end: stopped with
// a notice that closes the window, stopped by an error that leaves it open, or carried on past a
// fault.
constexpr platform::RegKey kLm = platform::kHkeyLocalMachine;
constexpr int kYes = platform::kIdYes;
constexpr int kNo = platform::kIdNo;

// The three questions come in the order in which they stand here, and the lists given to Answer
// follow it: install, desktop shortcut, run now. The texts are compared whole.
const char* const kInstallQuestion =
    "This program will install Veltane for Windows";
const char* const kDesktopQuestion =
    "Would you like to create a shortcut to Veltane for Windows on your "
    "desktop?";
const char* const kRunQuestion =
    "Veltane for Windows has been installed.  Would you like to run the "
    "program now?";

// Adds the shortcut checks. Both take the path without its extension, so a test names a shortcut
// as the user sees it.
class Install : public SetupSimTest {
 protected:
  // The link at path + ".lnk" has the target and arguments, and starts in
  // the target's folder.
  void ExpectShortcut(const std::string& path, const std::string& target,
                      const std::string& arguments = "") {
    const auto link = shell().ReadShellLink(path + ".lnk");
    // The assertion leaves this helper and not the calling test; it keeps the lines below from
    // reading an empty optional.
    ASSERT_TRUE(link.has_value()) << path;
    EXPECT_EQ(link->target, target) << path;
    EXPECT_EQ(link->arguments, arguments) << path;
    // The folder keeps its closing backslash: C:\Apps\WVeltane.exe gives C:\Apps\. For a target
    // without a backslash, rfind returns npos, which plus 1 is 0, so an empty folder is expected.
    EXPECT_EQ(link->workingDirectory, target.substr(0, target.rfind('\\') + 1))
        << path;
  }
  void ExpectNoShortcut(const std::string& path) {
    EXPECT_FALSE(files().FileExists(path + ".lnk")) << path;
  }
};

TEST_F(Install, DefaultFoldersWithEveryQuestionAnsweredYes) {
  PutPackage(StandardMembers());
  PutScript(
      "REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,build,00008\r\n"
      "REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,version,1.1\r\n");
  // Yes to the install, to the desktop shortcut and to running the program, so the whole path is
  // walked.
  Answer({kYes, kYes, kYes});
  RunInstall();

  const std::string f = kDefaultFolder;
  EXPECT_EQ(setup::InstallFolder, f);
  // Questions owned by the desktop, notices by nobody else: none here.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            kInstallQuestion, kDesktopQuestion, kRunQuestion}));
  for (const sim::MessageBoxCall& box : ui().MessageBoxes()) {
    EXPECT_EQ(box.owner, sim::kSimDesktopWindow);
    EXPECT_EQ(box.caption, "Setup");
    EXPECT_EQ(box.type, platform::kMbYesNo | platform::kMbIconQuestion);
  }
  // The complete list in order: a status that is added, left out or moved fails here.
  EXPECT_EQ(
      window.Statuses(),
      (std::vector<std::string>{
          "Creating folders", "Extracting files", "Reading files",
          "Copying files", "Creating shortcuts", "Cleaning up", "Finished"}));
  EXPECT_EQ(window.closes, 1);
  EXPECT_EQ(window.events.back(), "close");

  // Placed files, with their real extensions; the unplaced ones went with
  // the package folder, which stays, empty.
  const struct {
    // Relative to the install folder, which the loop puts in front.
    const char* path;
    const char* content;
  } placed[] = {
      {"wveltane.exe", "program"},
      {"Uninstall.exe", "launcher"},
      {"Veltane_User_Guide.pdf", "guide"},
      {"Res\\a1.rtf", "rich text"},
      {"DCT\\BRITISH.DCT", "dictionary"},
      {"Samples\\A Sample.veltane", "sample"},
      {"Skins\\blue.asz", "skin"},
      {"rtl.bpl", "library"},
  };
  for (const auto& p : placed)
    EXPECT_EQ(files().FileContent(f + p.path), p.content) << p.path;
  EXPECT_FALSE(files().FileExists(f + "ReadMe.rtf"));
  EXPECT_TRUE(files().FolderExists(f + "Package"));
  EXPECT_TRUE(FilesUnder(f + "Package").empty());

  // The copy in the Windows folder is made from the setup program itself, whereas Uninstall.exe in
  // the install folder holds the package's launcher.
  EXPECT_EQ(files().FileContent("C:\\WINDOWS\\Veltane_Uninstall.exe"),
            "setup program image");

  // The script does not mention runpath: the procedure writes it itself, while build and version
  // come from the script's lines.
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "runpath"), f);
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "build"), "00008");
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "version"), "1.1");
  EXPECT_EQ(reg().StringValue(kLm, kUninstallKey, "DisplayName"),
            "Veltane for Windows");
  // The path is quoted because it contains a blank, and the switch stands outside the quotes.
  EXPECT_EQ(reg().StringValue(kLm, kUninstallKey, "UninstallString"),
            "\"C:\\Program Files\\HalvornSoftware\\Veltane\\Uninstall.exe\" "
            "/REMOVE");

  const std::string menu = kMenuFolder;
  // The link spells the name WVeltane.exe while the file was placed as wveltane.exe; file names
  // ignore case, so both mean the same file.
  ExpectShortcut(menu + "Veltane for Windows", f + "WVeltane.exe");
  ExpectShortcut(menu + "Uninstall", f + "Uninstall.exe", "/REMOVE");
  ExpectShortcut(menu + "Veltane Users Guide", f + "Veltane_User_Guide.pdf");
  ExpectShortcut(std::string(kDesktop) + "\\Veltane for Windows",
                 f + "WVeltane.exe");

  // Windows 7: started from the desktop shell's process.
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_EQ(shell().Launches()[0].kind, sim::LaunchKind::kShellDispatch);
  EXPECT_EQ(shell().Launches()[0].file, f + "WVeltane.exe");
  EXPECT_EQ(shell().Launches()[0].parameters, "");
}

TEST_F(Install, ProgressFollowsThePlacementAndEndsAtZero) {
  // Three small files keep the expected list of events short enough to be written out in full.
  PutPackage({{"a.rt_", "1"}, {"b.txt", "2"}, {"wveltane.ex_", "3"}});
  Answer({kYes, kNo, kNo});
  RunInstall();
  const auto& e = window.events;
  const auto from = std::find(e.begin(), e.end(), "status Copying files");
  const auto to = std::find(e.begin(), e.end(), "status Creating shortcuts");
  // Also fails when "Copying files" was not logged, as from would then be the end of the list and
  // from + 1 below would lie beyond it.
  ASSERT_LT(from, to);
  // The maximum is the number of files, 3. The bar stands at 0, 1 and 2, with a repaint after
  // each, and then goes back to 0 without showing 3.
  EXPECT_EQ(
      std::vector<std::string>(from + 1, to),
      (std::vector<std::string>{"repaint", "max 3", "pos 0", "repaint", "pos 1",
                                "repaint", "pos 2", "repaint", "pos 0"}));
}

TEST_F(Install, OwnFolderAndStartMenuField) {
  // The drive has to be there before the run, which makes its folders on it.
  files().AddDrive("D:");
  PutPackage(StandardMembers());
  Answer({kYes, kNo, kNo});
  RunInstall("D:\\Apps\\V", "Tools");

  const std::string f = "D:\\Apps\\V\\";
  EXPECT_EQ(setup::InstallFolder, f);
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "runpath"), f);
  EXPECT_EQ(reg().StringValue(kLm, kUninstallKey, "UninstallString"),
            "\"D:\\Apps\\V\\Uninstall.exe\" /REMOVE");
  EXPECT_EQ(files().FileContent(f + "Res\\a1.rtf"), "rich text");
  // With a folder of the user's own, the default one must not be made on the side.
  EXPECT_FALSE(files().FolderExists(kDefaultFolder));

  // Only the program shortcut follows the field.
  ExpectShortcut(std::string(kCommonPrograms) + "Tools\\Veltane for Windows",
                 f + "WVeltane.exe");
  ExpectNoShortcut(std::string(kMenuFolder) + "Veltane for Windows");
  ExpectShortcut(std::string(kMenuFolder) + "Uninstall", f + "Uninstall.exe",
                 "/REMOVE");
  ExpectShortcut(std::string(kMenuFolder) + "Veltane Users Guide",
                 f + "Veltane_User_Guide.pdf");

  // No to the desktop question still leads to the run question; No there
  // starts nothing.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            kInstallQuestion, kDesktopQuestion, kRunQuestion}));
  ExpectNoShortcut(std::string(kDesktop) + "\\Veltane for Windows");
  EXPECT_TRUE(shell().Launches().empty());
  EXPECT_EQ(window.closes, 1);
}

TEST_F(Install, EmptyStartMenuFieldPutsTheProgramShortcutIntoCommonPrograms) {
  PutPackage(StandardMembers());
  Answer({kYes, kNo, kNo});
  // nullptr leaves the folder field at its default, whereas the empty string clears the Start menu
  // field.
  RunInstall(nullptr, "");
  ExpectShortcut(std::string(kCommonPrograms) + "Veltane for Windows",
                 std::string(kDefaultFolder) + "WVeltane.exe");
  ExpectNoShortcut(std::string(kMenuFolder) + "Veltane for Windows");
}

TEST_F(Install, NoToTheFirstQuestionChangesNothingAndKeepsTheWindow) {
  PutPackage(StandardMembers());
  // A value that would show up in the registry if the script were applied despite the No.
  PutScript("REG=HKLM,\\SOFTWARE\\X,a,b\n");
  // Taken after the package and the script are in place, so a difference can come only from the
  // run.
  const auto pathsBefore = files().AllPaths();
  Answer({kNo});
  RunInstall("D:\\Apps\\V", "Tools");
  EXPECT_EQ(files().AllPaths(), pathsBefore);
  EXPECT_FALSE(reg().HasKey(kLm, "SOFTWARE\\Halvorn"));
  EXPECT_FALSE(reg().HasKey(kLm, "SOFTWARE\\X"));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kInstallQuestion});
  // Not even a status or a repaint: the question comes before the window is touched.
  EXPECT_TRUE(window.events.empty());
  EXPECT_EQ(window.closes, 0);
}

// One condition that ends the installation with a notice, and how far the run got by then. The
// last two fields have defaults, so the plain cases leave them out.
struct StopCase {
  // Becomes part of the test's name, so it must be unique in the list and made of letters, digits
  // or underscores.
  const char* name;
  // False means there is no package file; true with empty members means a package that holds
  // nothing. The two end in different notices.
  bool package;
  std::vector<std::pair<std::string, std::string>> members;
  const char* notice;
  // Also tells whether the subfolders are there, since the test checks Skins against the same
  // flag.
  bool runpathRecorded;
  // True for NoProgramFile alone, the case that is noticed latest.
  bool entryWritten;
  // What else the machine holds, or lacks, before the run.
  std::function<void(sim::SimMachine&)> prepare = nullptr;
  // False where the making of that very folder fails.
  bool packageFolderMade = true;
};

class InstallStops : public Install,
                     public ::testing::WithParamInterface<StopCase> {};

// Runs one case: the install question is answered Yes, then the notice must be the last box and
// the window must close, with the traces of the steps already done as the case lists them.
TEST_P(InstallStops, NoticeClosesTheWindowAndKeepsWhatWasDone) {
  const StopCase& c = GetParam();
  if (c.package) PutPackage(c.members);
  // Comes after the package is in place and before the run, so a case can spoil one thing on an
  // otherwise complete machine.
  if (c.prepare) c.prepare(machine);
  // One answer is enough: the notice is an OK box, which the simulated user confirms by default.
  Answer({kYes});
  RunInstall();

  // Exactly two boxes, so the desktop and run questions are not reached after a stop.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kInstallQuestion, c.notice}));
  const sim::MessageBoxCall& notice = ui().MessageBoxes().back();
  // The notice belongs to the setup window, while the questions belong to the desktop.
  EXPECT_EQ(notice.owner, TRecordingWindow::kHandle);
  EXPECT_EQ(notice.caption, "Dialog");
  EXPECT_EQ(notice.type, platform::kMbOk | platform::kMbIconInformation);
  EXPECT_EQ(window.closes, 1);
  EXPECT_EQ(window.events.back(), "close");
  // Nothing is rolled back: the package folder, and whatever came after it,
  // stay.
  EXPECT_EQ(files().FolderExists(std::string(kDefaultFolder) + "Package"),
            c.packageFolderMade);
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "runpath").has_value(),
            c.runpathRecorded);
  // Skins stands for the subfolders, which are there whenever runpath is.
  EXPECT_EQ(files().FolderExists(std::string(kDefaultFolder) + "Skins"),
            c.runpathRecorded);
  EXPECT_EQ(reg().HasKey(kLm, kUninstallKey), c.entryWritten);
  EXPECT_TRUE(shell().Launches().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallStops,
    ::testing::Values(
        StopCase{"MissingPackage",
                 false,
                 {},
                 "Setup cannot find it's data file, setup will now exit.",
                 false,
                 false},
        StopCase{"EmptyPackage",
                 true,
                 {},
                 "Setup cannot find it's installation files.  Setup will now "
                 "exit.",
                 true,
                 false},
        StopCase{"NoProgramFile",
                 true,
                 {{"a1.rt_", "x"}, {"Uninstall.ex_", "u"}},
                 "Setup cannot find it's program file.  Setup will now exit.",
                 true,
                 true},
        // A package folder that cannot be made lists nothing: runpath and
        // the four subfolders stay.
        StopCase{"PackageFolderNotMade", true, StandardMembers(),
                 "Setup cannot find it's installation files.  Setup will now "
                 "exit.",
                 true, false,
                 [](sim::SimMachine& m) {
                   m.Files().FailMakeDirectory(std::string(kDefaultFolder) +
                                               "Package");
                 },
                 false}),
    [](const ::testing::TestParamInfo<StopCase>& info) {
      return std::string(info.param.name);
    });

// Steps whose failure leaves the installation usable and removable go on,
// and the installation ends as a whole one does, uninstall entry included.
struct GoOnCase {
  const char* name;
  // Sets up the fault after the package and the script are in place, before the run.
  std::function<void(sim::SimMachine&)> prepare;
  // Checks what this one fault leaves behind; what the cases have in common is checked in the test
  // itself.
  std::function<void(sim::SimMachine&)> expectLeft;
};

const GoOnCase kGoOnCases[] = {
    {"UninstallerCopyFails",
     [](sim::SimMachine& m) {
       // The old copy gives the test something to recognize: after the failed copy its content
       // must be unchanged, neither emptied nor half replaced.
       m.Files().PutFile("C:\\WINDOWS\\Veltane_Uninstall.exe", "old copy");
       m.Files().LockFile("C:\\WINDOWS\\Veltane_Uninstall.exe");
     },
     [](sim::SimMachine& m) {
       EXPECT_EQ(m.Files().FileContent("C:\\WINDOWS\\Veltane_Uninstall.exe"),
                 "old copy");
     }},
    {"ScriptValueRefused",
     [](sim::SimMachine& m) { m.Reg().DenyWrites(kLm, "SOFTWARE\\Refused"); },
     [](sim::SimMachine& m) {
       // The refused value is missing, and the next check shows that the script went on to the
       // line after it.
       EXPECT_FALSE(m.Reg().StringValue(kLm, "SOFTWARE\\Refused", "v"));
       EXPECT_EQ(m.Reg().StringValue(kLm, "SOFTWARE\\After", "v"), "2");
     }},
    {"PackageFileHeldOpen",
     [](sim::SimMachine& m) {
       // The path is locked before the run has made the file. It is unpacked all the same but
       // cannot be removed at the clean-up, so it stays behind as the one entry in the package
       // folder.
       m.Files().LockFile(std::string(kDefaultFolder) + "Package\\Version.txt");
     },
     [](sim::SimMachine& m) {
       EXPECT_EQ(m.Files().PathsUnder(std::string(kDefaultFolder) + "Package"),
                 std::vector<std::string>{"Version.txt"});
     }},
};

class InstallGoesOn : public Install,
                      public ::testing::WithParamInterface<GoOnCase> {};

TEST_P(InstallGoesOn, ToItsEndWithTheUninstallEntry) {
  PutPackage(StandardMembers());
  // The same script serves the three cases. The first line is refused just where the case denies
  // writes to that key; the second shows that the reading goes on.
  PutScript(
      "REG=HKLM,\\SOFTWARE\\Refused,v,1\r\n"
      "REG=HKLM,\\SOFTWARE\\After,v,2\r\n");
  GetParam().prepare(machine);
  // No to running the program, as these cases are about the installation and not about the start.
  Answer({kYes, kYes, kNo});
  RunInstall();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            kInstallQuestion, kDesktopQuestion, kRunQuestion}));
  // Without this entry the user could not remove the program, so it must be written in spite of
  // the fault.
  EXPECT_EQ(reg().StringValue(kLm, kUninstallKey, "UninstallString"),
            "\"" + std::string(kDefaultFolder) + "Uninstall.exe\" /REMOVE");
  EXPECT_TRUE(
      files().FileExists(std::string(kDesktop) + "\\Veltane for Windows.lnk"));
  EXPECT_EQ(window.events.back(), "close");
  GetParam().expectLeft(machine);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallGoesOn, ::testing::ValuesIn(kGoOnCases),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Install, WithoutProgramFileTheOtherShortcutsAreStillMade) {
  // Without wveltane.ex_ the run ends in the notice about the program file, so the desktop and run
  // questions do not come up and one answer is enough.
  PutPackage({{"a1.rt_", "x"}, {"Uninstall.ex_", "u"}});
  Answer({kYes});
  RunInstall();
  const std::string f = kDefaultFolder;
  ExpectNoShortcut(std::string(kMenuFolder) + "Veltane for Windows");
  // The menu shortcuts are made before that notice, and one whose target was not placed is left
  // out without stopping the others.
  ExpectShortcut(std::string(kMenuFolder) + "Uninstall", f + "Uninstall.exe",
                 "/REMOVE");
  EXPECT_EQ(files().FileContent(f + "Res\\a1.rtf"), "x");
}

TEST_F(Install, PackageWithoutLauncherOrGuideStillInstalls) {
  // The smallest package that still runs through to the close of the window: the program file
  // alone.
  PutPackage({{"wveltane.ex_", "program"}});
  Answer({kYes, kYes, kNo});
  RunInstall();
  const std::string f = kDefaultFolder;
  ExpectShortcut(std::string(kMenuFolder) + "Veltane for Windows",
                 f + "WVeltane.exe");
  // No launcher and no guide were placed, so no links to them are made that would lead nowhere.
  ExpectNoShortcut(std::string(kMenuFolder) + "Uninstall");
  ExpectNoShortcut(std::string(kMenuFolder) + "Veltane Users Guide");
  ExpectShortcut(std::string(kDesktop) + "\\Veltane for Windows",
                 f + "WVeltane.exe");
  // The three questions and nothing more: the missing files are not reported.
  EXPECT_EQ(BoxTexts().size(), 3u);
  EXPECT_EQ(window.closes, 1);
}

// A runpath that can't be written stops the install at once: read back
// empty, it used to make the desktop shortcut point at, and "run now"
// start, whatever "WVeltane.exe" the current folder held.
TEST_F(Install, UnwritableRunpathStopsBeforeAnythingIsPlaced) {
  reg().DenyWrites(kLm, kAppKey);
  PutPackage(StandardMembers());
  // A real file for a bare "WVeltane.exe" to find, so that a run that went on with an empty folder
  // would start this program and show up below.
  files().PutFile("C:\\Work\\WVeltane.exe", "another program");
  files().ChangeDirectory("C:\\Work");
  // Three times Yes although one answer is used: if the run went on, it would make the shortcut
  // and start a program, and the checks below would catch it.
  Answer({kYes, kYes, kYes});
  RunInstall();
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{kInstallQuestion,
                                      "Setup cannot write its settings into "
                                      "the registry.  Setup will now exit."}));
  EXPECT_EQ(window.closes, 1);
  // The first of the two effects that must not occur; the desktop shortcut is the second.
  EXPECT_TRUE(shell().Launches().empty());
  ExpectNoShortcut(std::string(kDesktop) + "\\Veltane for Windows");
  EXPECT_FALSE(
      files().FileExists(std::string(kDefaultFolder) + "wveltane.exe"));
}

// One Windows release and the way the program is started on it.
struct LaunchCase {
  const char* name;
  // Windows version numbers: 5.1 is XP, 6.0 Vista, 6.1 Windows 7 and 6.2 Windows 8. The border
  // lies at major version 6.
  std::uint32_t major, minor;
  sim::LaunchKind kind;
};

class InstallStarts : public Install,
                      public ::testing::WithParamInterface<LaunchCase> {};

// Before Vista a plain process start; from Vista on the desktop shell's.
TEST_P(InstallStarts, ByWindowsRelease) {
  // Replaces the whole record; fields that are not set here keep the defaults of the type.
  platform::VersionRecord record;
  record.major = GetParam().major;
  record.minor = GetParam().minor;
  sys().SetVersionRecord(record);
  PutPackage(StandardMembers());
  // No to the desktop shortcut and Yes to the run question, which is the step under test.
  Answer({kYes, kNo, kYes});
  RunInstall();
  ASSERT_EQ(shell().Launches().size(), 1u);
  const sim::Launch& launch = shell().Launches()[0];
  EXPECT_EQ(launch.kind, GetParam().kind);
  // The two ways are recorded differently. A process start gets a command line, quoted because
  // Program Files contains a blank; the desktop shell gets the bare path of the file.
  if (launch.kind == sim::LaunchKind::kCreateProcess)
    EXPECT_EQ(launch.commandLine,
              "\"C:\\Program Files\\HalvornSoftware\\Veltane\\WVeltane.exe\"");
  else
    EXPECT_EQ(launch.file,
              "C:\\Program Files\\HalvornSoftware\\Veltane\\WVeltane.exe");
}

INSTANTIATE_TEST_SUITE_P(
    Releases, InstallStarts,
    ::testing::Values(
        LaunchCase{"XP", 5, 1, sim::LaunchKind::kCreateProcess},
        LaunchCase{"Vista", 6, 0, sim::LaunchKind::kShellDispatch},
        LaunchCase{"Seven", 6, 1, sim::LaunchKind::kShellDispatch},
        LaunchCase{"Later", 6, 2, sim::LaunchKind::kShellDispatch}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) {
      return std::string(info.param.name);
    });

// "Run now" from Vista on: a comma in the folder belongs to the program path,
// and without the desktop shell nothing is started and nothing more shown.
class InstallRunsThroughTheShell : public Install,
                                   public ::testing::WithParamInterface<bool> {
};

// Runs once with the desktop shell in reach and once without; both runs must record the same
// attempt and differ in its success alone.
TEST_P(InstallRunsThroughTheShell, FolderWithAComma) {
  const bool shellReachable = GetParam();
  // A path cut at the comma would give C:\Smith, which the check of the recorded file would catch.
  const std::string folder = "C:\\Smith, Jones\\Veltane\\";
  PutPackage(StandardMembers());
  shell().SetDesktopShellReachable(shellReachable);
  Answer({kYes, kNo, kYes});
  RunInstall(folder.c_str());
  // The attempt is recorded even when the shell is out of reach, so the count is 1 in both runs.
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_EQ(shell().Launches()[0].kind, sim::LaunchKind::kShellDispatch);
  EXPECT_EQ(shell().Launches()[0].file, folder + "WVeltane.exe");
  EXPECT_EQ(shell().Launches()[0].succeeded, shellReachable);
  // No fourth box: a failed start is not reported to the user.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            kInstallQuestion, kDesktopQuestion, kRunQuestion}));
  EXPECT_EQ(window.closes, 1);
}

INSTANTIATE_TEST_SUITE_P(DesktopShell, InstallRunsThroughTheShell,
                         ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Reachable" : "OutOfReach";
                         });

TEST_F(Install, SecondInstallReplacesFilesShortcutsAndValues) {
  PutPackage(StandardMembers());
  Answer({kYes, kYes, kNo});
  RunInstall();
  // Taken after a complete first run, so equality after the second means that nothing was added,
  // doubled or lost.
  const auto pathsAfterFirst = files().AllPaths();

  auto members = StandardMembers();
  // The first member is the program file; its new content is what tells a replaced file from one
  // left alone.
  members[0].second = "program, second build";
  PutPackage(members);
  // A fresh recorder, so the statuses and the close of the first run are not mixed with those of
  // the second.
  window = TRecordingWindow();
  Answer({kYes, kYes, kNo});
  RunInstall();

  const std::string f = kDefaultFolder;
  EXPECT_EQ(files().FileContent(f + "wveltane.exe"), "program, second build");
  // The same files and shortcuts, one of each.
  EXPECT_EQ(files().AllPaths(), pathsAfterFirst);
  ExpectShortcut(std::string(kDesktop) + "\\Veltane for Windows",
                 f + "WVeltane.exe");
  // The complete list of names: the second run adds no value beside them and drops none.
  EXPECT_EQ(reg().ValueNames(kLm, kUninstallKey),
            (std::vector<std::string>{
                "DisplayIcon", "DisplayName", "DisplayVersion", "EstimatedSize",
                "InstallDate", "InstallLocation", "NoModify", "NoRepair",
                "Publisher", "QuietUninstallString", "UninstallString"}));
}

// A package that exists but cannot be opened is an error, not the notice for a missing one: the
// box has another caption and icon, and the window stays open.
TEST_F(Install, PackageThatCannotBeOpenedShowsTheErrorAndKeepsTheWindow) {
  PutPackage(StandardMembers());
  files().LockFile(std::string(kSetupFolder) + "setup.pkg");
  Answer({kYes});
  RunInstall();
  ASSERT_EQ(ui().MessageBoxes().size(), 2u);
  const sim::MessageBoxCall& error = ui().MessageBoxes()[1];
  // Just the file's name is looked for, since the test does not fix the rest of the wording.
  EXPECT_NE(error.text.find("setup.pkg"), std::string::npos) << error.text;
  EXPECT_EQ(error.caption, "Setup");
  EXPECT_EQ(error.owner, TRecordingWindow::kHandle);
  EXPECT_EQ(error.type, platform::kMbOk | 0x10u);  // MB_ICONSTOP
  EXPECT_EQ(window.closes, 0);
  // The package folder is made before the package is opened, and the program's key is written
  // after it, so the one exists and the other does not.
  EXPECT_TRUE(files().FolderExists(std::string(kDefaultFolder) + "Package"));
  EXPECT_FALSE(reg().HasKey(kLm, kAppKey));
}

// A shell folder value of the wrong type stops the install where it is
// read: its reason in the error box and the log, the window open for
// another try, and what was done before stays.
struct WrongTypeCase {
  const char* name;
  std::function<void(sim::SimMachine&)> prepare;
  // The count also says how far the run gets: with two answers the desktop question has been
  // shown, and the test expects its text between the install question and the error.
  std::vector<int> answers;
  const char* reason;
  // True for the Desktop value, which is read after runpath is written; false for the two that are
  // looked up earlier.
  bool runpathRecorded;
};

class InstallMeetsAWrongType
    : public Install,
      public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(InstallMeetsAWrongType, ShowsItsReasonAndKeepsTheWindow) {
  const WrongTypeCase& c = GetParam();
  PutPackage(StandardMembers());
  c.prepare(machine);
  for (int answer : c.answers) ui().QueueMessageBoxAnswer(answer);
  const char* const log = "C:\\Temp\\stopped.log";
  // Goes through RunSetup with a log file, so the exit code and the logged reason can be checked
  // along with the box.
  EXPECT_EQ(RunSetup(std::string("/log=") + log), sysutil::kExitFailed);

  std::vector<std::string> boxes = {kInstallQuestion};
  if (c.answers.size() > 1) boxes.push_back(kDesktopQuestion);
  boxes.push_back(c.reason);
  EXPECT_EQ(BoxTexts(), boxes);
  const sim::MessageBoxCall& error = ui().MessageBoxes().back();
  EXPECT_EQ(error.caption, "Setup");
  EXPECT_EQ(error.owner, TRecordingWindow::kHandle);
  EXPECT_EQ(error.type, platform::kMbOk | 0x10u);  // MB_ICONSTOP
  EXPECT_EQ(window.closes, 0);
  // An absent log counts as empty text, so the search fails the test in the normal way and no
  // empty optional is read.
  EXPECT_NE(files().FileContent(log).value_or("").find(
                std::string("installation stopped: ") + c.reason),
            std::string::npos);
  EXPECT_TRUE(files().FolderExists(std::string(kDefaultFolder) + "Package"));
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "runpath").has_value(),
            c.runpathRecorded);
  // Holds for the Desktop case too, where the user said Yes: the folder could not be read, so
  // there was no place for the link.
  EXPECT_FALSE(
      files().FileExists(std::string(kDesktop) + "\\Veltane for Windows.lnk"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, InstallMeetsAWrongType,
    ::testing::Values(
        WrongTypeCase{"CommonPrograms",
                      [](sim::SimMachine& m) {
                        // A number where the procedure expects text, so the value is found but has
                        // the wrong type.
                        m.Reg().PutDword(kLm, kShellFoldersKey,
                                         "Common Programs", 7);
                      },
                      {kYes},
                      "Invalid data type for 'Common Programs'",
                      false},
        // The all-users folder is looked up for the common programs folder
        // that begins with it.
        WrongTypeCase{
            "ProfilesDirectory",
            [](sim::SimMachine& m) {
              m.Reg().PutString(kLm, kShellFoldersKey, "Common Programs",
                                "%ALLUSERSPROFILE%\\Start Menu\\Programs");
              m.Reg().PutDword(kLm,
                               "Software\\Microsoft\\Windows NT\\CurrentVersion"
                               "\\ProfileList",
                               "ProfilesDirectory", 7);
            },
            {kYes},
            "Invalid data type for 'ProfilesDirectory'",
            false},
        WrongTypeCase{"Desktop",
                      [](sim::SimMachine& m) {
                        // The desktop is the user's own folder, hence the current user's key and
                        // not the machine's as in the other cases.
                        m.Reg().PutDword(platform::kHkeyCurrentUser,
                                         kShellFoldersKey, "Desktop", 7);
                      },
                      {kYes, kYes},
                      "Invalid data type for 'Desktop'",
                      true}),
    [](const ::testing::TestParamInfo<WrongTypeCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(Install, InstallPressedWhileAQuestionIsOpenIsIgnored) {
  PutPackage(StandardMembers());
  // Built here and not through RunInstall, because the message box handler has to reach the form
  // to press its button again.
  setup::TfSetup form(window);
  bool pressedAgain = false;
  ui().SetMessageBoxHandler([&](const sim::MessageBoxCall& box) {
    if (!pressedAgain) {
      // Set before the click: if the second press did open a question, the handler would be called
      // again from inside and, without the flag, press without end.
      pressedAgain = true;
      form.BitBtn1Click();  // the window stays enabled under the question
    }
    // Yes to the install question and No to the other two, so the first press still runs to its
    // end.
    return box.text == kInstallQuestion ? kYes : kNo;
  });
  // The callback stands in for the window's life: the fields are filled from the start values,
  // Install is pressed once, and the form's result goes back to the start-up.
  setup::RunSetupProgram([&](const setup::TSetupWindowStart& start) {
    form.FormCreate(start.folder, start.startMenu);
    form.BitBtn1Click();
    return form.Result();
  });
  // Each question once: the press made under the open question neither asks again nor starts a
  // second run.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            kInstallQuestion, kDesktopQuestion, kRunQuestion}));
  EXPECT_EQ(window.closes, 1);
}

TEST_F(Install, TypedFolderIsTakenAsTyped) {
  files().AddDrive("D:");
  PutPackage(StandardMembers());
  Answer({kYes, kNo, kNo});
  // Both fields are typed with a closing backslash, which must not be doubled in the recorded
  // folder or in the path of the link.
  RunInstall("D:\\My Apps\\Veltane\\", "My Menu\\");
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "runpath"),
            "D:\\My Apps\\Veltane\\");
  ExpectShortcut(std::string(kCommonPrograms) + "My Menu\\Veltane for Windows",
                 "D:\\My Apps\\Veltane\\WVeltane.exe");
}

TEST_F(Install, EmptyFolderFieldInstallsRelativeToTheCurrentFolder) {
  PutPackage(StandardMembers());
  files().PutFolder("C:\\Work");
  // With an empty folder the paths stay relative, so the current folder decides where the files
  // land; C:\Work makes that visible.
  files().ChangeDirectory("C:\\Work");
  Answer({kYes, kNo, kNo});
  RunInstall("", nullptr);
  EXPECT_EQ(setup::InstallFolder, "");
  // An empty string and not a missing value: runpath is written here, unlike in the run where its
  // key refuses writes.
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "runpath"), "");
  EXPECT_EQ(files().FileContent("C:\\Work\\wveltane.exe"), "program");
  EXPECT_EQ(files().FileContent("C:\\Work\\Res\\a1.rtf"), "rich text");
  EXPECT_TRUE(files().FolderExists("C:\\Work\\Package"));
  // With nothing in front, the quoted path shrinks to the bare file name.
  EXPECT_EQ(reg().StringValue(kLm, kUninstallKey, "UninstallString"),
            "\"Uninstall.exe\" /REMOVE");
  EXPECT_EQ(window.closes, 1);
}

TEST_F(Install, ExistingShortcutOfTheSameNameIsReplaced) {
  const std::string stale = std::string(kMenuFolder) + "Uninstall.lnk";
  // These bytes are no link and would not decode, so a readable shortcut afterwards proves that
  // the file was written anew.
  files().PutFile(stale, "stale");
  PutPackage(StandardMembers());
  Answer({kYes, kNo, kNo});
  RunInstall();
  ExpectShortcut(std::string(kMenuFolder) + "Uninstall",
                 std::string(kDefaultFolder) + "Uninstall.exe", "/REMOVE");
}

}  // namespace
}  // namespace setup_test
