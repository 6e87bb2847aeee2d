// The package class on the simulated machine: creating, loading and writing
// back a package file, opening failures, and copying one member out.
#include <gtest/gtest.h>

#include <string>

#include "PackageBytes.h"
#include "pak/Pak.h"
#include "pak/PakError.h"
#include "support/SimTestFixture.h"

namespace {

using pak::TvokPak;
using namespace pak_test;

constexpr const char* kPackage = "C:\\Setup\\setup.pkg";

class PakTest : public sim::SimTest {
 protected:
  std::string Content(const std::string& path) {
    return files().FileContent(path).value_or("<missing>");
  }
};

TEST_F(PakTest, AbsentFileBecomesAnEmptyPackage) {
  files().PutFolder("C:\\Setup");
  {
    TvokPak package;
    ASSERT_FALSE(package.Open(kPackage));
    EXPECT_EQ(package.Directory().Count(), 0u);
    EXPECT_EQ(package.Header().GetDirectoryOffset(), 86u);
  }
  EXPECT_EQ(Content(kPackage), HeaderBytes({}));
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

// Every field that is only carried through holds odd values here; names
// keep bytes after their NUL; members are neither in order nor touching.
TEST_F(PakTest, PackageOnlyReadKeepsItsBytes) {
  HeaderFields header;
  header.reserved1 = 0xBEEF;
  header.reserved2 = 7;
  header.reservedArea = std::string(49, 'r') + '\xFF';
  header.filler = "not the usual filler.!!!";
  header.itemCount = 3;
  header.directoryOffset = 86 + 20;
  const std::string bytes =
      HeaderBytes(header) + "0123456789abcdefghij" +
      EntryBytes({std::string("b.txt\0stale", 11), 96, 10, 0x1234}) +
      EntryBytes({"docs/a.txt", 86, 5, 0}) +
      EntryBytes({std::string(256, 'n'), 100, 0, 0xFFFF});
  files().PutFile(kPackage, bytes);
  {
    TvokPak package;
    ASSERT_FALSE(package.Open(kPackage));
    ASSERT_EQ(package.Directory().Count(), 3u);
    EXPECT_EQ(package.Directory().Items(0).GetName(), "b.txt");
    EXPECT_EQ(package.Directory().Items(1).GetName(), "docs/a.txt");
    EXPECT_EQ(package.Directory().Items(2).GetName(), std::string(256, 'n'));
  }
  EXPECT_EQ(Content(kPackage), bytes);
}

// Files whose header says there are no entries, or that end before the
// header does: the directory is empty and DirectoryOffset reads as 86. The
// file is never written to, so a short one does not grow to a header.
TEST_F(PakTest, NoEntriesMeansDirectoryBehindTheHeader) {
  HeaderFields odd;
  odd.directoryOffset = 12345;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"odd offset", HeaderBytes(odd) + "trailing bytes"},
      {"empty file", ""},
      {"cut in the offset field", std::string("\x00\x00\x01\x00\x39", 5)},
  };
  for (const auto& c : cases) {
    files().PutFile(kPackage, c.bytes);
    {
      TvokPak package;
      EXPECT_FALSE(package.Open(kPackage)) << c.what;
      EXPECT_EQ(package.Directory().Count(), 0u) << c.what;
      EXPECT_EQ(package.Header().GetDirectoryOffset(), 86u) << c.what;
    }
    EXPECT_EQ(Content(kPackage), c.bytes) << c.what;
  }
}

// The header claims more entries than the file holds. Only entries that
// begin inside the file are loaded, so a cut-short directory never yields
// made-up entries; counts of 65536 and more are read with their low 16
// bits. The file stays as it was.
TEST_F(PakTest, DirectoryIsReadOnlyAsFarAsTheFileHoldsIt) {
  const std::string twoEntries =
      EntryBytes({"a", 86, 0}) + EntryBytes({"b", 0x12345, 0});
  // The last entry's fields as loaded: those cut off keep their defaults,
  // and of a field cut in two only its low bytes arrive.
  const struct {
    const char* what;
    std::uint32_t itemCount;
    std::uint32_t directoryOffset;
    std::string directory;
    std::uint32_t loaded;
    const char* lastName;
    std::uint32_t lastOffset;
  } cases[] = {
      {"five claimed, two present", 5, 86, twoEntries, 2, "b", 0x12345},
      {"offset past the end", 3, 0xFFFFFF00u, "", 0, "", 0},
      {"count above 16 bits", 0x10002, 86, twoEntries, 2, "b", 0x12345},
      {"last entry cut short", 2, 86, twoEntries.substr(0, 266 + 100), 2, "b",
       0},
      {"last entry cut in its offset", 2, 86, twoEntries.substr(0, 266 + 260),
       2, "b", 0x2345},
  };
  for (const auto& c : cases) {
    HeaderFields header;
    header.itemCount = c.itemCount;
    header.directoryOffset = c.directoryOffset;
    const std::string bytes = HeaderBytes(header) + c.directory;
    files().PutFile(kPackage, bytes);
    {
      TvokPak package;
      EXPECT_FALSE(package.Open(kPackage)) << c.what;
      const pak::TvokPakDirectory& directory = package.Directory();
      ASSERT_EQ(directory.Count(), c.loaded) << c.what;
      if (c.loaded != 0) {
        EXPECT_EQ(directory.Items(c.loaded - 1).GetName(), c.lastName)
            << c.what;
        EXPECT_EQ(directory.Items(c.loaded - 1).GetOffset(), c.lastOffset)
            << c.what;
      }
    }
    EXPECT_EQ(Content(kPackage), bytes) << c.what;
  }
}

TEST_F(PakTest, OpenFailureIsReturnedAndLeavesTheFileAlone) {
  const std::string bytes = PackageBytes({{"a.txt", "abc"}});
  const struct {
    const char* what;
    void (*prepare)(sim::SimFiles&, const std::string&);
    platform::WinError code;
  } cases[] = {
      {"read-only",
       [](sim::SimFiles& f, const std::string& b) {
         f.PutFile(kPackage, b, platform::kAttrReadOnly);
       },
       platform::kErrAccessDenied},
      {"locked by another program",
       [](sim::SimFiles& f, const std::string& b) {
         f.PutFile(kPackage, b);
         f.LockFile(kPackage);
       },
       platform::kErrSharingViolation},
  };
  for (const auto& c : cases) {
    c.prepare(files(), bytes);
    {
      TvokPak package;
      const pak::TPakError error = package.Open(kPackage);
      EXPECT_EQ(error.Fault(), pak::TPakFault::kOpen) << c.what;
      EXPECT_EQ(error.Code(), c.code) << c.what;
    }
    files().UnlockFile(kPackage);
    EXPECT_EQ(Content(kPackage), bytes) << c.what;
    EXPECT_EQ(files().OpenFileCount(), 0u) << c.what;
    files().SetAttributes(kPackage, platform::kAttrArchive);
  }
  // A folder where the package should be: neither opened nor created.
  files().PutFolder("C:\\Setup\\folder.pkg");
  TvokPak folder;
  EXPECT_EQ(folder.Open("C:\\Setup\\folder.pkg").Fault(),
            pak::TPakFault::kOpen);
}

// A device that fails while the structure is read fails the open; the
// package stays as it was.
TEST_F(PakTest, ReadFailureWhileLoadingWritesNothing) {
  const std::string bytes = PackageBytes({{"a.txt", "abc"}});
  files().PutFile(kPackage, bytes);
  files().FailReads(kPackage);
  {
    TvokPak package;
    EXPECT_EQ(package.Open(kPackage).Fault(), pak::TPakFault::kRead);
  }
  EXPECT_EQ(Content(kPackage), bytes);
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

TEST_F(PakTest, PackageIsLockedWhileOpen) {
  files().PutFile(kPackage, PackageBytes({{"a.txt", "abc"}}));
  TvokPak package;
  ASSERT_FALSE(package.Open(kPackage));
  platform::FileHandle handle = platform::kInvalidFile;
  EXPECT_EQ(
      platform::Files().Open(kPackage, platform::kAccessRead,
                             platform::kShareRead | platform::kShareWrite,
                             platform::Disposition::kOpenExisting, &handle),
      platform::kErrSharingViolation);
}

TEST_F(PakTest, ExtractItemCopiesOneMember) {
  files().PutFile(kPackage, PackageBytes({{"a.txt", "first"},
                                          {"b.txt", std::string(70000, 'b')},
                                          {"empty", ""}}));
  files().PutFile("C:\\out\\b.txt", "old and longer content than before");
  TvokPak package;
  ASSERT_FALSE(package.Open(kPackage));
  EXPECT_FALSE(package.ExtractItem(1, "C:\\out\\b.txt"));
  EXPECT_FALSE(package.ExtractItem(2, "C:\\out\\empty"));
  EXPECT_EQ(Content("C:\\out\\b.txt"), std::string(70000, 'b'));
  EXPECT_EQ(Content("C:\\out\\empty"), "");
  EXPECT_THROW((void)package.ExtractItem(3, "C:\\out\\c"), std::out_of_range);
  EXPECT_EQ(files().OpenFileCount(), 1u);  // the package only
}

// A member reaching past the end: the bytes that exist land in the target,
// the read failure is returned, and the target is closed.
TEST_F(PakTest, ExtractItemPastTheEndLeavesAShortenedFile) {
  const std::string entry = EntryBytes({"x", 88, 1000});
  files().PutFile(kPackage, HeaderBytes({86 + 4, 1}) + "abcd" + entry);
  TvokPak package;
  ASSERT_FALSE(package.Open(kPackage));
  EXPECT_EQ(package.ExtractItem(0, "C:\\out.bin").Fault(),
            pak::TPakFault::kRead);
  EXPECT_EQ(Content("C:\\out.bin"), "cd" + entry);
  EXPECT_EQ(files().OpenFileCount(), 1u);
}

}  // namespace
