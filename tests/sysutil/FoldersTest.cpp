// Folder tests, folder creation, the program folder, file sizes and the
// information boxes, on the simulated machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimTestFixture.h"
#include "sysutil/Folders.h"
#include "sysutil/InfoBox.h"

namespace sysutil {
namespace {

using FoldersTest = sim::SimTest;

TEST_F(FoldersTest, FolderExistsAndFileExists) {
  files().PutFile("C:\\data\\file.txt", "x");
  files().AddFolderLink("C:\\link", "C:\\data");
  struct Case {
    std::string path;
    bool folder, file;
  } cases[] = {
      {"C:\\data", true, false},     {"C:\\data\\", true, false},
      {"c:\\DATA", true, false},     {"C:\\", true, false},
      {"C:\\link", true, false},     {"C:\\data\\file.txt", false, true},
      {"C:\\missing", false, false}, {"", false, false},
      {"C:\\a?b", false, false},     {"Q:\\", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderExists(c.path), c.folder) << c.path;
    EXPECT_EQ(FileExists(c.path), c.file) << c.path;
  }
}

TEST_F(FoldersTest, ForceFoldersCreatesTheChainTopDown) {
  ForceFolders("C:\\a\\b\\c\\");
  EXPECT_EQ(files().PathsUnder("C:\\a"),
            (std::vector<std::string>{"b\\", "b\\c\\"}));
}

TEST_F(FoldersTest, ForceFoldersStopsWhereAParentCannotBeMade) {
  files().FailMakeDirectory("C:\\a\\b");
  ForceFolders("C:\\a\\b\\c");
  EXPECT_TRUE(files().FolderExists("C:\\a"));
  EXPECT_FALSE(files().FolderExists("C:\\a\\b\\c"));
}

TEST_F(FoldersTest, ForceFoldersRefusesBadPathsAndRoots) {
  const std::string refused[] = {"C:/a",    "C:\\a?b", "C:\\a*",
                                 "C:\\<a>", "C:\\a|b", "C:\\\"q\"",
                                 "",        "C:\\",    "C:"};
  const std::vector<std::string> before = files().AllPaths();
  for (const std::string& path : refused) {
    ForceFolders(path);
    EXPECT_EQ(files().AllPaths(), before) << path;
  }
}

TEST_F(FoldersTest, ForceFoldersEndsOnPathsThatAreTheirOwnParent) {
  // "x:" ends in ':' and so is its own folder part; this must not recurse
  // forever. The creation itself fails harmlessly.
  const std::vector<std::string> before = files().AllPaths();
  ForceFolders("C:\\x:");
  ForceFolders("ab:");
  EXPECT_EQ(files().AllPaths(), before);
  // A doubled final '\' still makes the whole chain.
  ForceFolders("C:\\x\\y\\\\");
  EXPECT_TRUE(files().FolderExists("C:\\x\\y"));
}

TEST_F(FoldersTest, ForceFoldersRelativeNameGoesToCurrentDirectory) {
  files().PutFolder("C:\\work");
  ASSERT_EQ(files().ChangeDirectory("C:\\work"), platform::kErrSuccess);
  ForceFolders("abc");
  EXPECT_TRUE(files().FolderExists("C:\\work\\abc"));
}

TEST_F(FoldersTest, GetProgramFolderIsSlashed) {
  sys().SetModuleFileName("C:\\Temp\\Pkg\\SETUP.EXE");
  EXPECT_EQ(GetProgramFolder(), "C:\\Temp\\Pkg\\");
}

TEST_F(FoldersTest, GetFileSizeByName) {
  files().PutFile("C:\\d\\five.bin", "12345");
  files().PutFile("C:\\d\\empty.bin", "");
  files().PutFile("C:\\d\\hidden.bin", "123", platform::kAttrHidden);
  files().PutFolder("C:\\d\\sub");
  struct Case {
    std::string name;
    std::int32_t size;
  } cases[] = {
      {"C:\\d\\five.bin", 5},  {"C:\\d\\FIVE.BIN", 5},   {"C:\\d\\f*.bin", 5},
      {"C:\\d\\empty.bin", 0}, {"C:\\d\\hidden.bin", 3}, {"C:\\d\\sub", 0},
      {"C:\\d\\*.none", 0},    {"C:\\missing\\x", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFileSizeByName(c.name), c.size) << c.name;
  }
  EXPECT_EQ(files().OpenFindCount(), 0u);
}

TEST_F(FoldersTest, InfoBoxesUseDialogCaptionAndInformationIcon) {
  ShowInfoBox(0x4242, "owned");
  ShowInfo("plain");
  const std::vector<sim::MessageBoxCall>& boxes = ui().MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, 0x4242u);
  EXPECT_EQ(boxes[0].text, "owned");
  EXPECT_EQ(boxes[1].owner, 0u);
  EXPECT_EQ(boxes[1].text, "plain");
  for (const sim::MessageBoxCall& box : boxes) {
    EXPECT_EQ(box.caption, "Dialog");
    EXPECT_EQ(box.type, platform::kMbOk | platform::kMbIconInformation);
  }
}

}  // namespace
}  // namespace sysutil
