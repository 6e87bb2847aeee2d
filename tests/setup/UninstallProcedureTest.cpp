// The uninstall procedure run whole on the simulated machine, as the
// uninstaller copy in the Windows folder starts it.
#include <gtest/gtest.h>

#include "SetupTestSupport.h"

namespace setup_test {
namespace {

constexpr platform::RegKey kCu = platform::kHkeyCurrentUser;
constexpr platform::RegKey kLm = platform::kHkeyLocalMachine;
constexpr int kYes = platform::kIdYes;
constexpr int kNo = platform::kIdNo;

// The tests compare whole box texts with this and the next constant, so a change of wording in the
// procedure has to be made here too.
const char* const kRemoveQuestion =
    "This program will remove Veltane for Windows";
const char* const kRemoved = "Veltane for Windows has been removed.";

// Each test lays out a machine with PutInstallation, sets the answers with Answer and only then
// calls RunRemove, since the question comes up inside that call.
class Remove : public SetupSimTest {
 protected:
  // An installation as the install procedure leaves one in folder f, plus
  // what a user adds to it.
  void PutInstallation(const std::string& f) {
    // One file lies in the folder itself and one in each of four subfolders, so a subfolder the
    // removal passes over shows up in FilesUnder. The names are appended directly, so f has to end
    // in a backslash.
    for (const char* file :
         {"WVeltane.exe", "Uninstall.exe", "DCT\\BRITISH.DCT", "Res\\a1.rtf",
          "Samples\\A Sample.veltane", "Skins\\blue.asz"})
      files().PutFile(f + file, "x");
    // Package is left empty: the tests check only that the folder itself outlives the removal.
    files().PutFolder(f + "Package");
    files().PutFile(std::string(kMenuFolder) + "Veltane for Windows.lnk", "l");
    files().PutFile(std::string(kMenuFolder) + "Uninstall.lnk", "l");
    files().PutFile(std::string(kDesktop) + "\\Veltane for Windows.lnk", "l");
    files().PutFile("C:\\WINDOWS\\Veltane_Uninstall.exe", "setup");
    // This value tells the removal which folder to empty; the tests further down overwrite it to
    // change or spoil that choice.
    reg().PutString(kLm, kAppKey, "runpath", f);
    // A key two levels down makes the deletion of the application key cover a whole tree, not just
    // a key with values.
    reg().PutString(kLm, std::string(kAppKey) + "\\Sub\\Deeper", "v", "1");
    reg().PutString(kCu, kAppKey, "fromScript", "1");
    reg().PutString(kLm, kUninstallKey, "DisplayName", "Veltane for Windows");
    // The value name is the same as under the application key, so a removal that went by value
    // name instead of by key would be caught.
    reg().PutString(kLm, "SOFTWARE\\Other", "fromScript", "1");
  }
};

TEST_F(Remove, YesEmptiesTheFoldersAndDeletesTheKeys) {
  const std::string f = kDefaultFolder;
  PutInstallation(f);
  // Files further down, and the folders themselves, stay.
  files().PutFile(f + "Res\\old\\keep.rtf", "k");
  // One answer is enough for two boxes, because the closing message asks nothing.
  Answer({kYes});
  RunRemove();

  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kRemoveQuestion, kRemoved}));
  const sim::MessageBoxCall& question = ui().MessageBoxes()[0];
  // The question belongs to the desktop window, while the closing message below has no owner and
  // another caption.
  EXPECT_EQ(question.owner, sim::kSimDesktopWindow);
  EXPECT_EQ(question.caption, "Setup");
  EXPECT_EQ(question.type, platform::kMbYesNo | platform::kMbIconQuestion);
  const sim::MessageBoxCall& closing = ui().MessageBoxes()[1];
  EXPECT_EQ(closing.owner, 0u);
  EXPECT_EQ(closing.caption, "Dialog");

  // FilesUnder lists paths relative to the folder. Res\a1.rtf is gone while Res\old\keep.rtf
  // stays, so the emptying reaches the files directly in Res but not those a level deeper.
  EXPECT_EQ(FilesUnder(f), std::vector<std::string>{"Res\\old\\keep.rtf"});
  // The empty name stands for the install folder itself.
  for (const char* folder : {"", "DCT", "Package", "Res", "Samples", "Skins"})
    EXPECT_TRUE(files().FolderExists(f + folder)) << folder;
  EXPECT_TRUE(FilesUnder(kMenuFolder).empty());
  EXPECT_TRUE(files().FolderExists(kMenuFolder));

  EXPECT_FALSE(reg().HasKey(kLm, kAppKey));
  EXPECT_FALSE(reg().HasKey(kCu, kAppKey));
  EXPECT_FALSE(reg().HasKey(kLm, kUninstallKey));
  // What lies outside stays: other script values, the desktop shortcut, the
  // uninstaller copy itself.
  EXPECT_EQ(reg().StringValue(kLm, "SOFTWARE\\Other", "fromScript"), "1");
  EXPECT_TRUE(
      files().FileExists(std::string(kDesktop) + "\\Veltane for Windows.lnk"));
  EXPECT_TRUE(files().FileExists("C:\\WINDOWS\\Veltane_Uninstall.exe"));
}

TEST_F(Remove, NoChangesNothingAndShowsNothingMore) {
  PutInstallation(kDefaultFolder);
  // The snapshot holds paths only, so it shows files added or removed but not a changed content.
  const auto pathsBefore = files().AllPaths();
  Answer({kNo});
  RunRemove();
  // A list of exactly one text also proves that no closing message follows a No.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kRemoveQuestion});
  EXPECT_EQ(files().AllPaths(), pathsBefore);
  EXPECT_TRUE(reg().HasKey(kLm, kAppKey));
  EXPECT_TRUE(reg().HasKey(kCu, kAppKey));
  EXPECT_TRUE(reg().HasKey(kLm, kUninstallKey));
}

TEST_F(Remove, RecordedFolderIsEmptiedAndTheDefaultLeftAlone) {
  files().AddDrive("D:");
  const std::string f = "D:\\Apps\\V\\";
  PutInstallation(f);
  // This file would disappear if the removal emptied the default folder as well as the recorded
  // one.
  files().PutFile(std::string(kDefaultFolder) + "unrelated.txt", "u");
  Answer({kYes});
  RunRemove();
  EXPECT_TRUE(FilesUnder(f).empty());
  for (const char* folder : {"", "DCT", "Package", "Res", "Samples", "Skins"})
    EXPECT_TRUE(files().FolderExists(f + folder)) << folder;
  EXPECT_TRUE(
      files().FileExists(std::string(kDefaultFolder) + "unrelated.txt"));
}

TEST_F(Remove, WithoutRecordedFolderTheDefaultIsEmptied) {
  PutInstallation(kDefaultFolder);
  // This replaces the folder PutInstallation has just recorded, so the removal has to fall back on
  // the default one.
  reg().PutString(kLm, kAppKey, "runpath", "");
  Answer({kYes});
  RunRemove();
  EXPECT_TRUE(FilesUnder(kDefaultFolder).empty());
  EXPECT_EQ(BoxTexts().back(), kRemoved);
}

// A file that can't be deleted is passed over: the removal neither lifts its attribute nor stops,
// and the usual closing message still appears.
TEST_F(Remove, ReadOnlyFileSurvives) {
  const std::string f = kDefaultFolder;
  PutInstallation(f);
  files().PutFile(f + "locked.dat", "r", platform::kAttrReadOnly);
  Answer({kYes});
  RunRemove();
  EXPECT_EQ(FilesUnder(f), std::vector<std::string>{"locked.dat"});
  EXPECT_EQ(BoxTexts().back(), kRemoved);
}

// The second run finds no keys and so no recorded folder, yet it asks and closes just as the first
// did.
TEST_F(Remove, TwiceShowsTheClosingMessageTwiceAndChangesNothingMore) {
  PutInstallation(kDefaultFolder);
  Answer({kYes});
  RunRemove();
  const auto pathsAfterFirst = files().AllPaths();
  // The second run puts the question again and needs an answer of its own.
  Answer({kYes});
  RunRemove();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kRemoveQuestion, kRemoved,
                                                  kRemoveQuestion, kRemoved}));
  EXPECT_EQ(files().AllPaths(), pathsAfterFirst);
}

// Started from the Uninstall shortcut or the installed-programs list, the
// launcher "Uninstall.exe" waits for the removal it started: its file is in
// use and stays, and the removal ends as every removal does.
TEST_F(Remove, ThroughTheLauncherThatWaitsForIt) {
  PutPackage(StandardMembers());
  // These answers are for the boxes of the installation, in the order they come up; the removal
  // gets its own below.
  Answer({kYes, kNo, kNo});
  RunInstall();
  const std::string launcher = std::string(kDefaultFolder) + "Uninstall.exe";
  // This ties the file locked below to the one the installed-programs list would start. If the
  // paths differed, the rest of the test would prove nothing, hence the assert.
  ASSERT_EQ(reg().StringValue(kLm, kUninstallKey, "UninstallString"),
            "\"" + launcher + "\" /REMOVE");
  // The lock stands in for the running launcher, whose file Windows would not let go.
  files().LockFile(launcher);
  // The installation's boxes are counted here so that the comparison below can skip them and see
  // only the removal's.
  const std::size_t installBoxes = BoxTexts().size();
  Answer({kYes});
  RunRemove();
  const std::vector<std::string> boxes = BoxTexts();
  EXPECT_EQ(std::vector<std::string>(boxes.begin() + installBoxes, boxes.end()),
            (std::vector<std::string>{kRemoveQuestion, kRemoved}));
  EXPECT_EQ(FilesUnder(kDefaultFolder),
            std::vector<std::string>{"Uninstall.exe"});
  EXPECT_TRUE(FilesUnder(kMenuFolder).empty());
  EXPECT_FALSE(reg().HasKey(kLm, kAppKey));
  EXPECT_FALSE(reg().HasKey(kLm, kUninstallKey));
}

// The common programs folder is read after the install folder is emptied:
// its wrong type stops the removal there, with the menu's files and the
// keys left and no closing message.
TEST_F(Remove, CommonProgramsOfAnotherTypeStopsAfterTheInstallFolder) {
  PutInstallation(kDefaultFolder);
  // The number takes the place of the text the removal expects under this name.
  reg().PutDword(kLm, kShellFoldersKey, "Common Programs", 7);
  Answer({kYes});
  EXPECT_EQ(RunRemove(), sysutil::kExitFailed);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                kRemoveQuestion, "Invalid data type for 'Common Programs'"}));
  // The error box shares its caption with the question but, unlike it, has no owner.
  EXPECT_EQ(ui().MessageBoxes()[1].caption, "Setup");
  EXPECT_EQ(ui().MessageBoxes()[1].owner, 0u);
  EXPECT_TRUE(FilesUnder(kDefaultFolder).empty());
  EXPECT_EQ(
      FilesUnder(kMenuFolder),
      (std::vector<std::string>{"Uninstall.lnk", "Veltane for Windows.lnk"}));
  EXPECT_TRUE(reg().HasKey(kLm, kAppKey));
  EXPECT_TRUE(reg().HasKey(kLm, kUninstallKey));
}

// The recorded folder is read after the question but before anything is deleted, so a value of the
// wrong type leaves every path in place.
TEST_F(Remove, RecordedFolderOfAnotherTypeStopsWithItsReason) {
  PutInstallation(kDefaultFolder);
  reg().PutDword(kLm, kAppKey, "runpath", 7);
  const auto pathsBefore = files().AllPaths();
  Answer({kYes});
  RunRemove();
  // The checks below index the second box, so the test must end here if there is none.
  ASSERT_EQ(ui().MessageBoxes().size(), 2u);
  // Only the value's name is looked for, which leaves the rest of the message free to change.
  EXPECT_NE(ui().MessageBoxes()[1].text.find("runpath"), std::string::npos)
      << ui().MessageBoxes()[1].text;
  EXPECT_EQ(ui().MessageBoxes()[1].caption, "Setup");
  EXPECT_EQ(files().AllPaths(), pathsBefore);
}

}  // namespace
}  // namespace setup_test
