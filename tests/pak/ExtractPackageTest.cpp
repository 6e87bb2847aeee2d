// Unpacking a whole package into a folder on the simulated machine: where
// each member lands, which names are refused, progress, failures that skip
// a member, and failures that leave the operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PackageBytes.h"
#include "pak/ExtractPackage.h"
#include "pak/PakError.h"
#include "support/SimTestFixture.h"

namespace {

using namespace pak_test;

constexpr const char* kPackage = "C:\\Setup\\setup.pkg";
constexpr const char* kTarget = "C:\\Apps\\Veltane\\Package";

// Records the progress calls as text: "max 3", "pos 0", "paint".
class RecordedProgress : public pak::IPackageProgress {
 public:
  void SetMaximum(int maximum) override {
    calls.push_back("max " + std::to_string(maximum));
  }
  void SetPosition(int position) override {
    calls.push_back("pos " + std::to_string(position));
  }
  void Repaint() override { calls.push_back("paint"); }
  std::vector<std::string> calls;
};

class ExtractPackageTest : public sim::SimTest {
 protected:
  void Extract(const std::string& packageBytes) {
    files().PutFile(kPackage, packageBytes);
    bool complete = false;
    EXPECT_FALSE(pak::ExtractPackage(kPackage, kTarget, progress, &complete));
  }
  std::vector<std::string> Extracted() { return files().PathsUnder(kTarget); }
  std::string Content(const std::string& relative) {
    return files()
        .FileContent(std::string(kTarget) + "\\" + relative)
        .value_or("<missing>");
  }
  RecordedProgress progress;
};

// Names that stay inside the target folder are written there, '/' read as
// '\' and "." components dropped; names that would leave it are skipped and
// nothing outside the target changes.
TEST_F(ExtractPackageTest, MembersLandBelowTheTargetFolder) {
  const std::string package = PackageBytes({
      {"docs/readme.txt", "read me"},
      {"a\\b\\c.dll", "c"},
      {"same.txt", "earlier"},
      {"empty.dat", ""},
      {"same.txt", "later"},
      {"..\\x.dll", "escape 1"},
      {"a/../../x.dll", "escape 2"},
      {"C:\\x.dll", "escape 3"},
      {"\\x.dll", "escape 4"},
      {"C:x.dll", "escape 5"},
      {"\\\\server\\share\\x.dll", "escape 6"},
      {".. \\x.dll", "escape 7"},
      {"a\\...\\x.dll", "escape 8"},
      {"./self.dll", "self 1"},  // "." names the folder it stands in
      {"docs/./guide.txt", "self 2"},
      {"a\\. \\x.dll", "trimmed to self"},  // only "." itself is dropped
      {"x.dll:stream", "stream"},
      {"", "no name"},
      {"..x.dll", "a plain name"},
  });
  files().PutFile(kPackage, package);
  const auto before = files().AllPaths();
  bool complete = false;
  EXPECT_FALSE(pak::ExtractPackage(kPackage, kTarget, progress, &complete));

  EXPECT_EQ(Extracted(), (std::vector<std::string>{
                             "..x.dll", "a\\", "a\\b\\", "a\\b\\c.dll",
                             "docs\\", "docs\\guide.txt", "docs\\readme.txt",
                             "empty.dat", "same.txt", "self.dll"}));
  EXPECT_EQ(Content("docs\\readme.txt"), "read me");
  EXPECT_EQ(Content("a\\b\\c.dll"), "c");
  EXPECT_EQ(Content("same.txt"), "later");
  EXPECT_EQ(Content("empty.dat"), "");
  EXPECT_EQ(Content("..x.dll"), "a plain name");
  EXPECT_EQ(Content("self.dll"), "self 1");
  EXPECT_EQ(Content("docs\\guide.txt"), "self 2");

  // Only the target tree is new; the package is unchanged and closed.
  std::vector<std::string> outside;
  for (const auto& path : files().AllPaths())
    if (path.rfind(std::string(kTarget) + "\\", 0) != 0)
      outside.push_back(path);
  auto expectedOutside = before;
  expectedOutside.push_back("C:\\Apps\\");
  expectedOutside.push_back("C:\\Apps\\Veltane\\");
  std::sort(expectedOutside.begin(), expectedOutside.end(),
            [](const std::string& a, const std::string& b) {
              return platform::Sys().CompareTextIgnoreCase(a, b) < 0;
            });
  EXPECT_EQ(outside, expectedOutside);
  EXPECT_EQ(files().FileContent(kPackage), package);
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

TEST_F(ExtractPackageTest, ProgressFollowsEveryEntry) {
  Extract(PackageBytes({{"a", "1"}, {"..\\b", "2"}, {"c", "3"}}));
  EXPECT_EQ(progress.calls,
            (std::vector<std::string>{"max 3", "pos 0", "paint", "pos 1",
                                      "paint", "pos 2", "paint"}));
}

// Extracting twice into the same folder, and extracting a package without
// members: the target's earlier contents are gone either way; with no
// members progress is not touched.
TEST_F(ExtractPackageTest, TargetFolderIsClearedFirst) {
  Extract(PackageBytes({{"old\\one.txt", "1"}, {"two.txt", "2"}}));
  files().PutFile(std::string(kTarget) + "\\left\\behind.txt", "x",
                  platform::kAttrReadOnly | platform::kAttrHidden);
  Extract(PackageBytes({{"three.txt", "3"}}));
  EXPECT_EQ(Extracted(), std::vector<std::string>{"three.txt"});

  progress.calls.clear();
  Extract(PackageBytes({}));
  EXPECT_TRUE(files().FolderExists(kTarget));
  EXPECT_EQ(Extracted(), std::vector<std::string>{});
  EXPECT_EQ(progress.calls, std::vector<std::string>{});
}

// A member reaching past the end of the package keeps the bytes that exist
// and the loop goes on with the next member.
TEST_F(ExtractPackageTest, MemberPastTheEndIsShortenedAndTheLoopGoesOn) {
  const std::string directory = EntryBytes({"cut.bin", 86 + 2, 10}) +
                                EntryBytes({"next.txt", 86, 2}) +
                                EntryBytes({"far.bin", 0xFFFFFFF0u, 0x20});
  const std::string package = HeaderBytes({86 + 4, 3}) + "nxAB" + directory;
  Extract(package);
  EXPECT_EQ(Content("cut.bin"), "AB" + directory.substr(0, 8));
  EXPECT_EQ(Content("next.txt"), "nx");
  EXPECT_EQ(Content("far.bin"), "");
  EXPECT_EQ(files().FileContent(kPackage), package);
}

// Failures of single members are swallowed: a target folder that can't be
// made, a full disk.
TEST_F(ExtractPackageTest, TargetFolderNotCreatableSkipsEveryMember) {
  files().FailMakeDirectory(kTarget);
  Extract(PackageBytes({{"a.txt", "a"}, {"sub\\b.txt", "b"}}));
  EXPECT_FALSE(files().FolderExists(kTarget));
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

TEST_F(ExtractPackageTest, FullDiskSkipsTheMemberAndGoesOn) {
  files().SetDiskFullAfter(5);
  Extract(PackageBytes({{"big.txt", "0123456789"}, {"small.txt", "s"}}));
  EXPECT_EQ(Content("big.txt"), "01234");
  EXPECT_EQ(Content("small.txt"), "");
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

// A package that can't be opened for reading and writing: ExtractPackage
// returns the open error before the target folder is touched.
TEST_F(ExtractPackageTest, UnopenablePackageReturnsTheOpenError) {
  files().PutFile(std::string(kTarget) + "\\keep.txt", "kept");
  const std::string package = PackageBytes({{"a.txt", "a"}});
  files().PutFile(kPackage, package, platform::kAttrReadOnly);
  bool complete = false;
  EXPECT_EQ(pak::ExtractPackage(kPackage, kTarget, progress, &complete).Fault(),
            pak::TPakFault::kOpen);
  files().PutFile(kPackage, package);
  files().LockFile(kPackage);
  EXPECT_EQ(pak::ExtractPackage(kPackage, kTarget, progress, &complete).Fault(),
            pak::TPakFault::kOpen);
  EXPECT_EQ(Extracted(), std::vector<std::string>{"keep.txt"});
  EXPECT_EQ(progress.calls, std::vector<std::string>{});
}

}  // namespace
