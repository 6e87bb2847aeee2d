// Whole runs of the stub's command words: SIZE, VREMOVE, REMOVE and the
// "123" extract-to-folder mode.
#include <gtest/gtest.h>

#include "StubFixture.h"

namespace {

using platform::kHkeyLocalMachine;
using stubtest::FakeImage;
using stubtest::ZipOf;

// Windows runs the values of this key once at the next logon, which is how the stub gets a package
// folder erased after the setup program has used it.
constexpr const char* kRunOnce =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

class CommandModesTest : public stubtest::StubTest {};

// For an image of 489984 bytes the box shows 489985, the position, counted from one, of the first
// byte appended behind it. That is the number the archive position field takes.
TEST_F(CommandModesTest, SizeShowsTheFileSizePlusOne) {
  files().PutFile("C:\\Out\\sarnel.exe", FakeImage(489984));
  EXPECT_EQ(Run("C:\\Out\\sarnel.exe", "SIZE"), 0);
  ASSERT_EQ(ui().MessageBoxes().size(), 1u);
  EXPECT_EQ(ui().MessageBoxes()[0].text, "489985");
  EXPECT_EQ(ui().MessageBoxes()[0].caption, "Dialog");
  EXPECT_EQ(ui().MessageBoxes()[0].type,
            platform::kMbOk | platform::kMbIconInformation);
  EXPECT_TRUE(ui().Windows().empty());
}

TEST_F(CommandModesTest, VremoveInAnyCaseDoesNothing) {
  files().PutFile("C:\\WINDOWS\\TEMP\\sarnel_r.exe", FakeImage(10));
  // A filled package folder beside the stub would betray a VREMOVE that erased something.
  files().PutFile("C:\\WINDOWS\\TEMP\\Package\\setup.exe", "s");
  const auto pathsBefore = files().AllPaths();
  for (const char* word : {"VREMOVE", "vremove", "VRemove"}) {
    EXPECT_EQ(Run("C:\\WINDOWS\\TEMP\\sarnel_r.exe", word), 0);
  }
  EXPECT_EQ(files().AllPaths(), pathsBefore);
  EXPECT_TRUE(ui().MessageBoxes().empty());
  EXPECT_TRUE(ui().Windows().empty());
  EXPECT_TRUE(shell().Launches().empty());
  // The key itself is checked, so even an empty RunOnce key left behind would fail the test.
  EXPECT_FALSE(reg().HasKey(kHkeyLocalMachine, kRunOnce));
}

TEST_F(CommandModesTest, RemoveErasesThePackageFolderItIsGiven) {
  files().PutFile("C:\\WINDOWS\\TEMP\\sarnel_r.exe", FakeImage(10));
  files().PutFile("C:\\WINDOWS\\TEMP\\My Pkg\\Sub\\a.txt", "a");
  files().PutFile("C:\\WINDOWS\\TEMP\\Other\\b.txt", "b");
  // The RunOnce command as the default mode writes it.
  EXPECT_EQ(Run("C:\\WINDOWS\\TEMP\\sarnel_r.exe",
                "remove \"C:\\WINDOWS\\TEMP\\My Pkg\\\""),
            0);
  // The folder goes with its subfolder. Its name holds a blank and the argument ends in a
  // backslash before the closing quote, so this also shows that the quote isn't read as an escaped
  // one.
  EXPECT_FALSE(files().FolderExists("C:\\WINDOWS\\TEMP\\My Pkg"));
  EXPECT_TRUE(files().FileExists("C:\\WINDOWS\\TEMP\\Other\\b.txt"));
  // The running copy lies beside the erased folder and is not touched.
  EXPECT_TRUE(files().FileExists("C:\\WINDOWS\\TEMP\\sarnel_r.exe"));

  // No folder: nothing happens.
  EXPECT_EQ(Run("C:\\WINDOWS\\TEMP\\sarnel_r.exe", "REMOVE"), 0);
  EXPECT_TRUE(files().FileExists("C:\\WINDOWS\\TEMP\\Other\\b.txt"));
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

// The archive already lies beside the stub as uztemp.zip, because the 123 mode extracts that file;
// the stub here is a bare image with nothing appended.
class ExtractToFolderTest : public stubtest::StubTest {
 protected:
  void SetUp() override {
    StubTest::SetUp();
    files().PutFile("C:\\Out\\sarnel.exe", FakeImage(100));
    // The member name uses the forward slash of ZIP archives; the tests look for the file under
    // Data with a backslash.
    files().PutFile("C:\\Out\\uztemp.zip",
                    ZipOf({{"SETUP.EXE", "s"}, {"Data/d.bin", "d"}}));
  }
  // Also called after the whole key has been removed, where an empty list is expected.
  std::vector<std::string> RunOnceNames() {
    return reg().ValueNames(kHkeyLocalMachine, kRunOnce);
  }
};

TEST_F(ExtractToFolderTest, AsksThenRegistersTheFolderAndStartsTheProgram) {
  ui().QueueMessageBoxAnswer(platform::kIdYes);
  EXPECT_EQ(Run("C:\\Out\\sarnel.exe", "123"), 0);

  EXPECT_EQ(files().FileContent("C:\\Out\\Data\\d.bin"), "d");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                            "All files have been extracted to C:\\Out\\, run "
                            "SETUP.EXE now?"});
  EXPECT_EQ(ui().MessageBoxes()[0].caption, "Installer");
  EXPECT_EQ(ui().MessageBoxes()[0].type, platform::kMbYesNo);
  // The value is named after the folder, Out giving Out.uni, and its command has the same form as
  // the one RemoveErasesThePackageFolderItIsGiven runs.
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Out.uni"),
            "\"C:\\WINDOWS\\TEMP\\sarnel_r.exe\" REMOVE \"C:\\Out\\\"");
  ASSERT_EQ(shell().Launches().size(), 1u);
  EXPECT_EQ(shell().Launches()[0].kind, sim::LaunchKind::kWinExec);
  // Quoted, so a folder with blanks can't start a shorter program name.
  EXPECT_EQ(shell().Launches()[0].commandLine, "\"C:\\Out\\SETUP.EXE\"");
  // Without a file argument the archive stays, even after the program has been started.
  EXPECT_TRUE(files().FileExists("C:\\Out\\uztemp.zip"));
  EXPECT_EQ(ui().Windows().size(), 2u);  // only the extracting window
}

// A leading star starts the program without asking, and what stands before a bar is left out of
// the path: "CD1|Data\d.bin" asks about Data\d.bin and starts C:\Out\Data\d.bin. A blank field
// only reports the extraction.
TEST_F(ExtractToFolderTest, ProgramFieldDecidesWhetherToAsk) {
  const struct {
    const char* field;
    // 0 means that the row expects no question, so no answer is queued for it.
    int answer;
    std::vector<std::string> boxes;
    const char* started;  // nullptr: nothing started or registered
  } cases[] = {
      {"SETUP.EXE",
       platform::kIdNo,
       {"All files have been extracted to C:\\Out\\, run SETUP.EXE now?"},
       nullptr},
      {"*SETUP.EXE", 0, {}, "\"C:\\Out\\SETUP.EXE\""},
      {"*|SETUP.EXE", 0, {}, "\"C:\\Out\\SETUP.EXE\""},
      {"CD1|Data\\d.bin",
       platform::kIdYes,
       {"All files have been extracted to C:\\Out\\, run Data\\d.bin now?"},
       "\"C:\\Out\\Data\\d.bin\""},
      {"     ", 0, {"All files have been extracted to C:\\Out\\"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // All rows run on one machine whose boxes and launches add up, so each row compares only what
    // came after these counts.
    const std::size_t boxesBefore = ui().MessageBoxes().size();
    const std::size_t launchesBefore = shell().Launches().size();
    // Otherwise the Out.uni of an earlier row would still be there for a row that expects no
    // registration.
    reg().RemoveKeyTree(kHkeyLocalMachine, kRunOnce);
    UseFields("000001", c.field, "");
    if (c.answer) ui().QueueMessageBoxAnswer(c.answer);

    EXPECT_EQ(Run("C:\\Out\\sarnel.exe", "123"), 0);
    const auto texts = BoxTexts();
    EXPECT_EQ(
        std::vector<std::string>(texts.begin() + boxesBefore, texts.end()),
        c.boxes);
    if (c.started) {
      // Without this assert, back() could return the launch of an earlier row and pass for this
      // one.
      ASSERT_EQ(shell().Launches().size(), launchesBefore + 1);
      EXPECT_EQ(shell().Launches().back().commandLine, c.started);
      EXPECT_EQ(RunOnceNames(), std::vector<std::string>{"Out.uni"});
    } else {
      EXPECT_EQ(shell().Launches().size(), launchesBefore);
      EXPECT_TRUE(RunOnceNames().empty());
    }
    // An answer left over means that the question never came up, and it would be taken by a later
    // row.
    EXPECT_EQ(ui().UnusedMessageBoxAnswers(), 0u);
  }
}

TEST_F(ExtractToFolderTest,
       AFileArgumentIsDeletedWithTheArchiveWhateverTheAnswer) {
  files().PutFile("C:\\Out\\Setup.exe", "launcher");
  // No keeps the program from starting, but both deletions and the extracted files are the same as
  // the test name promises for either answer.
  ui().QueueMessageBoxAnswer(platform::kIdNo);
  // The argument is a bare name and is looked up in the stub's folder.
  EXPECT_EQ(Run("C:\\Out\\sarnel.exe", "123 Setup.exe"), 0);
  EXPECT_FALSE(files().FileExists("C:\\Out\\uztemp.zip"));
  EXPECT_FALSE(files().FileExists("C:\\Out\\Setup.exe"));
  EXPECT_TRUE(files().FileExists("C:\\Out\\Data\\d.bin"));
  EXPECT_TRUE(shell().Launches().empty());
}

TEST_F(ExtractToFolderTest, RdNamesTheSourceFolderAndEndsAfterExtracting) {
  files().AddDrive("D:");
  // This archive has another member than the one beside the stub, so x.txt proves which of the two
  // was extracted.
  files().PutFile("D:\\Data\\uztemp.zip", ZipOf({{"x.txt", "x"}}));
  EXPECT_EQ(Run("C:\\Out\\sarnel.exe", "123 RD D:\\Data\\"), 0);
  EXPECT_EQ(files().FileContent("D:\\Data\\x.txt"), "x");
  // RD leaves its archive in place, and the run ends with no box, launch or RunOnce value.
  EXPECT_TRUE(files().FileExists("D:\\Data\\uztemp.zip"));
  EXPECT_TRUE(ui().MessageBoxes().empty());
  EXPECT_TRUE(shell().Launches().empty());
  EXPECT_TRUE(RunOnceNames().empty());
}

// The Windows folder replaces <windir> in any case, with one backslash after it whether or not the
// field has its own, and blanks around the field are dropped: "<windir>Temp\Pkg\" gives
// C:\WINDOWS\Temp\Pkg\.
TEST_F(ExtractToFolderTest, InstallFolderFieldMovesTheExtraction) {
  const struct {
    const char* field;
    const char* workFolder;
  } cases[] = {
      {"<windir>Temp\\Pkg\\", "C:\\WINDOWS\\Temp\\Pkg\\"},
      {"  <WINDIR>\\Apps\\V\\  ", "C:\\WINDOWS\\Apps\\V\\"},
      {"C:\\Program Files\\V\\", "C:\\Program Files\\V\\"},
      // The Windows folder itself, without a separator before the name.
      {"<WINDIR>", "C:\\WINDOWS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    reg().RemoveKeyTree(kHkeyLocalMachine, kRunOnce);
    // The star in the program field keeps the question away, so no row needs an answer.
    UseFields("000001", "*SETUP.EXE", c.field);
    EXPECT_EQ(Run("C:\\Out\\sarnel.exe", "123"), 0);

    // A folder in the table may lack its last backslash, which the path of the extracted file
    // needs.
    const std::string slashed =
        std::string(c.workFolder) +
        (std::string(c.workFolder).back() == '\\' ? "" : "\\");
    EXPECT_EQ(files().FileContent(slashed + "Data\\d.bin"), "d");
    // The source folder's erasure, and the work folder's after the start.
    EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Out.uni"),
              "\"C:\\WINDOWS\\TEMP\\sarnel_r.exe\" REMOVE \"C:\\Out\\\"");
    EXPECT_EQ(shell().Launches().back().commandLine,
              "\"" + std::string(c.workFolder) + "SETUP.EXE\"");
  }
}

// Exactly one box means that neither the question nor the message about extracted files follows
// the error. The exit code is 0 all the same.
TEST_F(ExtractToFolderTest, AMissingArchiveIsReportedByTheExtractionOnly) {
  // This takes away the archive that SetUp has put there.
  files().RemoveFile("C:\\Out\\uztemp.zip");
  EXPECT_EQ(Run("C:\\Out\\sarnel.exe", "123"), 0);
  ASSERT_EQ(ui().MessageBoxes().size(), 1u);
  EXPECT_EQ(ui().MessageBoxes()[0].text,
            "The specified file, uztemp.zip is not found or not a ZIP file!");
  EXPECT_TRUE(shell().Launches().empty());
}

}  // namespace
