// Saving shortcuts and the well-known program table, on the simulated
// machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimTestFixture.h"
#include "sysutil/Shortcuts.h"
#include "sysutil/WindowsVersion.h"

namespace sysutil {
namespace {

class ShortcutsTest : public sim::SimTest {
 protected:
  // The base SetUp goes first because the lines after it use the simulated machine. OLE must be up
  // before a test saves a link, since shell links are COM objects.
  void SetUp() override {
    sim::SimTest::SetUp();
    // The setup program initialises OLE once at its start.
    ASSERT_TRUE(shell().InitializeOle());
    files().PutFolder("C:\\Menu");
  }
  // Platform 1 with version 4.0 is the Windows 95 family. The version is cached once it has been
  // read, so a test that already asked for it has to reset the cache, or this change goes
  // unnoticed.
  void UseWindows95() {
    platform::VersionRecord record;
    record.platformId = 1;
    record.major = 4;
    record.minor = 0;
    record.build = 950;
    sys().SetVersionRecord(record);
  }
};

// FillShortcutInfo takes the target and arguments; the working folder, with its closing backslash,
// and the icon file are derived from the target. The icon index is kept as text and turned into a
// number when the link is saved.
TEST_F(ShortcutsTest, SaveShortcutWritesTheDescribedLink) {
  files().PutFile("C:\\A\\prog.exe", "MZ");
  TShortcutInfo info = FillShortcutInfo("C:\\A\\prog.exe", "/REMOVE");
  info.Description = "Tool";
  info.IconIndex = "2";
  SaveShortcut("C:\\Menu\\App", info);
  const auto link = shell().ReadShellLink("C:\\Menu\\App.lnk");
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, "C:\\A\\prog.exe");
  EXPECT_EQ(link->workingDirectory, "C:\\A\\");
  EXPECT_EQ(link->iconFile, "C:\\A\\prog.exe");
  EXPECT_EQ(link->iconIndex, 2);
  EXPECT_EQ(link->arguments, "/REMOVE");
  EXPECT_EQ(link->description, "Tool");
  EXPECT_EQ(link->showCommand, platform::kSwShowNormal);
  EXPECT_EQ(link->hotKey, 0);
}

// The extension counts as present when ".lnk" occurs anywhere in the path, in upper or lower case.
// That is why "old.lnk.bak" and "x.lnkfoo" are written under their own names.
TEST_F(ShortcutsTest, LinkExtensionAppendedOnlyWhenAbsent) {
  files().PutFile("C:\\A\\prog.exe", "MZ");
  struct Case {
    std::string file, written;
  } cases[] = {
      {"C:\\Menu\\App", "C:\\Menu\\App.lnk"},
      {"C:\\Menu\\Big.LNK", "C:\\Menu\\Big.LNK"},
      {"C:\\Menu\\old.lnk.bak", "C:\\Menu\\old.lnk.bak"},
      {"C:\\Menu\\x.lnkfoo", "C:\\Menu\\x.lnkfoo"},
  };
  for (const Case& c : cases) {
    SaveShortcut(c.file, FillShortcutInfo("C:\\A\\prog.exe"));
    EXPECT_TRUE(shell().ReadShellLink(c.written).has_value()) << c.file;
  }
  // Four cases and four files: none was written under a second name as well.
  EXPECT_EQ(files().PathsUnder("C:\\Menu").size(), 4u);
}

TEST_F(ShortcutsTest, FolderTargetIsAccepted) {
  files().PutFolder("C:\\Docs");
  SaveShortcut("C:\\Menu\\Docs", FillShortcutInfo("C:\\Docs"));
  EXPECT_TRUE(shell().ReadShellLink("C:\\Menu\\Docs.lnk").has_value());
}

// The whole text has to be a number that fits an int. "3a" gives 0 and not 3, and 99999999999 is
// beyond the 32-bit range, so it gives 0 too.
TEST_F(ShortcutsTest, IconIndexThatIsNoNumberGivesZero) {
  files().PutFile("C:\\A\\prog.exe", "MZ");
  struct Case {
    std::string text;
    int index;
  } cases[] = {{"7", 7}, {"-1", -1}, {"x", 0},
               {"", 0},  {"3a", 0},  {"99999999999", 0}};
  for (const Case& c : cases) {
    TShortcutInfo info = FillShortcutInfo("C:\\A\\prog.exe");
    info.IconIndex = c.text;
    // The same link is saved over in each pass, so the index read back is that of the current
    // case.
    SaveShortcut("C:\\Menu\\I", info);
    const auto link = shell().ReadShellLink("C:\\Menu\\I.lnk");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->iconIndex, c.index) << c.text;
  }
}

// X:\Old\CALC.EXE doesn't exist, so its file name is looked up in the table of well-known
// programs. The working folder and the icon, which came from the old target, move to the new one
// with it.
TEST_F(ShortcutsTest, MissingAccessoryIsFoundInTheSystemFolder) {
  files().PutFile("C:\\WINDOWS\\system32\\CALC.EXE", "MZ");
  SaveShortcut("C:\\Menu\\Calc", FillShortcutInfo("X:\\Old\\CALC.EXE"));
  auto link = shell().ReadShellLink("C:\\Menu\\Calc.lnk");
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, "C:\\WINDOWS\\system32\\CALC.EXE");
  EXPECT_EQ(link->workingDirectory, "C:\\WINDOWS\\system32\\");
  EXPECT_EQ(link->iconFile, "C:\\WINDOWS\\system32\\CALC.EXE");

  // An icon file of its own stays.
  TShortcutInfo info = FillShortcutInfo("X:\\Old\\calc.exe");
  // The icon now differs from the target, so replacing the target leaves it alone. The icon file
  // isn't on the simulated disk: a link is written without it.
  info.IconFile = "C:\\icons.dll";
  SaveShortcut("C:\\Menu\\Calc2", info);
  link = shell().ReadShellLink("C:\\Menu\\Calc2.lnk");
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, "C:\\WINDOWS\\system32\\CALC.EXE");
  EXPECT_EQ(link->iconFile, "C:\\icons.dll");
}

TEST_F(ShortcutsTest, NoShortcutWithoutAnExistingTarget) {
  // Neither the target nor the accessory it names exists.
  SaveShortcut("C:\\Menu\\Gone", FillShortcutInfo("C:\\A\\gone.exe"));
  // The table knows CALC.EXE, but the system folder holds no such file here, so the replacement
  // target is checked for existence as well.
  SaveShortcut("C:\\Menu\\Calc", FillShortcutInfo("X:\\Old\\CALC.EXE"));
  EXPECT_TRUE(files().PathsUnder("C:\\Menu").empty());
}

TEST_F(ShortcutsTest, LongestShortcutPathIsWrittenLongerIsNot) {
  files().PutFile("C:\\A\\prog.exe", "MZ");
  // "C:\Menu\" is 8 characters, and 8 + 247 = 255. Adding ".lnk" makes 259, the most that fits the
  // 260 characters of a Windows path with its closing NUL.
  const std::string longName = "C:\\Menu\\" + std::string(247, 'n');  // 255
  SaveShortcut(longName, FillShortcutInfo("C:\\A\\prog.exe"));  // 259 with .lnk
  EXPECT_TRUE(shell().ReadShellLink(longName + ".lnk").has_value());
  TShellLink link;
  link.target = "C:\\A\\prog.exe";
  // WriteShellLink is given the full name, extension included, and reports the refusal with a
  // result other than 0.
  EXPECT_NE(WriteShellLink(link, longName + "x.lnk"), 0);  // 260
  EXPECT_FALSE(files().FileExists(longName + "x.lnk"));
}

// A name is matched anywhere in the path, ignoring case, provided a backslash stands before it;
// hence MYCALC.EXE isn't taken for CALC.EXE. None of the located files exists here: the function
// says where a program belongs, and checking that it is there is up to the caller.
TEST_F(ShortcutsTest, LocateSystemProgramByFamily) {
  struct Case {
    std::string path, nt, win95;
  } cases[] = {
      {"X:\\Old\\CALC.EXE", "C:\\WINDOWS\\system32\\CALC.EXE",
       "C:\\WINDOWS\\CALC.EXE"},
      {"d:\\x\\cmd.exe", "C:\\WINDOWS\\system32\\CMD.EXE",
       "C:\\WINDOWS\\COMMAND.COM"},
      {"\\COMMAND.COM", "C:\\WINDOWS\\system32\\CMD.EXE",
       "C:\\WINDOWS\\COMMAND.COM"},
      {"C:\\MPLAYER.EXE", "C:\\WINDOWS\\system32\\MPLAY32.EXE",
       "C:\\WINDOWS\\MPLAYER.EXE"},
      {"C:\\WORDPAD.EXE",
       "C:\\Program Files\\Windows NT\\Accessories\\WORDPAD.EXE",
       "C:\\Program Files\\Accessories\\WORDPAD.EXE"},
      {"C:\\MSPAINT.EXE", "C:\\WINDOWS\\system32\\MSPAINT.EXE",
       "C:\\Program Files\\Accessories\\MSPAINT.EXE"},
      {"C:\\Games\\Spider.exe", "C:\\WINDOWS\\system32\\SPIDER",
       "C:\\Program Files\\Plus!\\Spider\\SPIDER"},
      // Later rows win when several names occur.
      {"C:\\CMD.EXE\\NOTEPAD.EXE", "C:\\WINDOWS\\system32\\NOTEPAD.EXE",
       "C:\\WINDOWS\\NOTEPAD.EXE"},
      {"CALC.EXE", "", ""},  // the name must follow a '\'
      {"C:\\MYCALC.EXE", "", ""},
      {"C:\\A\\prog.exe", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocateSystemProgram(c.path), c.nt) << c.path;
  }
  // The first loop has made the code remember the NT family. Without the reset the second loop
  // would get the same answers again.
  ResetWindowsVersionCacheForTesting();
  UseWindows95();
  for (const Case& c : cases) {
    EXPECT_EQ(LocateSystemProgram(c.path), c.win95) << c.path;
  }
}

// On a Japanese machine katakana "so" (0x83 0x5C) ends in the byte of '\':
// the name after it does not follow a separator.
TEST_F(ShortcutsTest, LocateSystemProgramReadsThePathByCharacter) {
  machine.SetAnsiCodePage(932);
  // The literal is broken after \x5C because the "ca" of "calc" are hexadecimal digits and would
  // be read as part of the escape.
  EXPECT_EQ(LocateSystemProgram("X:\\Old\\\x83\x5C"
                                "calc.exe"),
            "");
  // Here a real backslash follows the two-byte character, so the name does start after a separator
  // and is found.
  EXPECT_EQ(LocateSystemProgram("X:\\\x83\x5C\\calc.exe"),
            "C:\\WINDOWS\\system32\\CALC.EXE");
}

}  // namespace
}  // namespace sysutil
