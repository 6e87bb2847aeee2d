// Folder listing and the guarded deleting operations, on the simulated
// machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimTestFixture.h"
#include "sysutil/FolderTree.h"

namespace sysutil {
namespace {

class FolderTreeTest : public sim::SimTest {
 protected:
  // A file in each folder that a guard protects, and one at the drive root.
  void PutGuardedFiles() {
    files().PutFile("C:\\root.txt", "r");
    files().PutFile("C:\\WINDOWS\\win.ini", "w");
    files().PutFile("C:\\WINDOWS\\system32\\k.dll", "k");
    files().PutFile("C:\\Program Files\\p.txt", "p");
  }
};

TEST_F(FolderTreeTest, ListFolderOfNothingIsEmpty) {
  files().PutFolder("C:\\empty");
  for (const char* folder : {"", "C:\\empty", "C:\\empty\\", "C:\\absent"}) {
    EXPECT_EQ(ListFolder(folder, true), "") << folder;
  }
  EXPECT_EQ(files().OpenFindCount(), 0u);
}

TEST_F(FolderTreeTest, ListFolderWithAndWithoutSubfolders) {
  files().PutFile("C:\\F\\b.txt", "b");
  files().PutFile("C:\\F\\A\\x.dat", "x");
  files().PutFile("C:\\F\\A\\Deep\\y.dat", "y", platform::kAttrHidden);
  EXPECT_EQ(ListFolder("C:\\F", true),
            "*C:\\F\\A\r\n"
            "*C:\\F\\A\\Deep\r\n"
            "C:\\F\\A\\Deep\\y.dat\r\n"
            "C:\\F\\A\\x.dat\r\n"
            "C:\\F\\b.txt\r\n");
  EXPECT_EQ(ListFolder("C:\\F\\", false), "*C:\\F\\A\r\nC:\\F\\b.txt\r\n");
  EXPECT_EQ(files().OpenFindCount(), 0u);
}

TEST_F(FolderTreeTest, ListFolderSortsWithoutRegardToCase) {
  files().PutFile("C:\\F\\b.txt", "");
  files().PutFile("C:\\F\\A.txt", "");
  files().PutFile("C:\\F\\c.txt", "");
  EXPECT_EQ(ListFolder("C:\\F", false),
            "C:\\F\\A.txt\r\nC:\\F\\b.txt\r\nC:\\F\\c.txt\r\n");
}

TEST_F(FolderTreeTest, ListFolderShowsLinksWithoutEnteringThem) {
  files().PutFile("C:\\Outside\\keep.txt", "k");
  files().PutFile("C:\\F\\a.txt", "a");
  files().AddFolderLink("C:\\F\\Link", "C:\\Outside");
  EXPECT_EQ(ListFolder("C:\\F", true), "*C:\\F\\Link\r\nC:\\F\\a.txt\r\n");
}

TEST_F(FolderTreeTest, EmptyFolderDeletesOnlyWritableFilesDirectlyInside) {
  files().PutFile("C:\\F\\a.txt", "a");
  files().PutFile("C:\\F\\h.txt", "h", platform::kAttrHidden);
  files().PutFile("C:\\F\\ro.txt", "r", platform::kAttrReadOnly);
  files().PutFile("C:\\F\\Sub\\keep.txt", "k");
  EmptyFolder("C:\\F");
  EXPECT_EQ(files().PathsUnder("C:\\F"),
            (std::vector<std::string>{"ro.txt", "Sub\\", "Sub\\keep.txt"}));
  EXPECT_EQ(files().OpenFindCount(), 0u);
}

TEST_F(FolderTreeTest, EmptyFolderGuards) {
  PutGuardedFiles();
  const std::vector<std::string> before = files().AllPaths();
  for (const char* folder :
       {"C:\\WINDOWS", "c:\\windows\\", "C:\\Windows\\System32",
        "C:\\WINDOWS\\system32\\", "\\", "", "C:\\Program Files",
        "c:\\program files\\"}) {
    EmptyFolder(folder);
    EXPECT_EQ(files().AllPaths(), before) << folder;
  }
}

TEST_F(FolderTreeTest, RemoveFolderTreeTakesEverythingDeepestFirst) {
  files().PutFile("C:\\T\\a.txt", "a");
  files().PutFile("C:\\T\\ro.txt", "r", platform::kAttrReadOnly);
  files().PutFile("C:\\T\\S1\\h.txt", "h",
                  platform::kAttrHidden | platform::kAttrSystem);
  files().PutFile("C:\\T\\S1\\S2\\S3\\d.txt", "d", platform::kAttrReadOnly);
  files().PutFolder("C:\\T\\Empty");
  files().PutFile("C:\\Tx\\neighbour.txt", "n");
  RemoveFolderTree("C:\\T\\");
  EXPECT_FALSE(files().FolderExists("C:\\T"));
  EXPECT_TRUE(files().FileExists("C:\\Tx\\neighbour.txt"));
  EXPECT_EQ(files().OpenFindCount(), 0u);
}

TEST_F(FolderTreeTest, RemoveFolderTreeLeavesALockedFileAndItsFolders) {
  files().PutFile("C:\\T\\a.txt", "a");
  files().PutFile("C:\\T\\S1\\busy.dll", "b");
  files().PutFile("C:\\T\\S1\\free.txt", "f");
  files().PutFile("C:\\T\\S2\\x.txt", "x");
  files().LockFile("C:\\T\\S1\\busy.dll");
  RemoveFolderTree("C:\\T");
  EXPECT_EQ(files().PathsUnder("C:\\T"),
            (std::vector<std::string>{"S1\\", "S1\\busy.dll"}));
}

TEST_F(FolderTreeTest, RemoveFolderTreeGuards) {
  PutGuardedFiles();
  files().PutFile("C:\\ab\\x.txt", "x");
  const std::vector<std::string> before = files().AllPaths();
  for (const char* folder :
       {"C:\\", "C:", "\\", "", "C:\\WINDOWS", "c:\\windows\\",
        "C:\\WINDOWS\\SYSTEM32", "c:\\program files", "C:\\Program Files\\",
        "\\ab"}) {  // shorter than 4 characters, even though it is a folder
    RemoveFolderTree(folder);
    EXPECT_EQ(files().AllPaths(), before) << folder;
  }
}

TEST_F(FolderTreeTest, RemoveFolderTreeBelowProgramFilesProceeds) {
  PutGuardedFiles();
  files().PutFile("C:\\Program Files\\Some App\\app.exe", "a");
  RemoveFolderTree("C:\\Program Files\\Some App\\");
  EXPECT_FALSE(files().FolderExists("C:\\Program Files\\Some App"));
  EXPECT_TRUE(files().FileExists("C:\\Program Files\\p.txt"));
}

TEST_F(FolderTreeTest, RemoveFolderTreeRemovesLinksWithoutFollowingThem) {
  files().PutFile("C:\\Outside\\keep.txt", "k");
  files().PutFile("C:\\Outside\\Sub\\keep2.txt", "k", platform::kAttrReadOnly);
  files().PutFile("C:\\T\\a.txt", "a");
  files().AddFolderLink("C:\\T\\Junction", "C:\\Outside");
  files().AddFolderLink("C:\\T\\S\\Dangling", "C:\\Nowhere");
  RemoveFolderTree("C:\\T");
  EXPECT_FALSE(files().FolderExists("C:\\T"));
  EXPECT_EQ(files().PathsUnder("C:\\Outside"),
            (std::vector<std::string>{"keep.txt", "Sub\\", "Sub\\keep2.txt"}));
}

TEST_F(FolderTreeTest, RemoveFolderTreeOfALinkRemovesOnlyTheLink) {
  files().PutFile("C:\\Outside\\keep.txt", "k");
  files().AddFolderLink("C:\\Link", "C:\\Outside");
  RemoveFolderTree("C:\\Link\\");
  EXPECT_FALSE(files().FolderExists("C:\\Link"));
  EXPECT_TRUE(files().FileExists("C:\\Outside\\keep.txt"));
}

}  // namespace
}  // namespace sysutil
