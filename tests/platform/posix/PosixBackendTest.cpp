// Tests of the posix backend against real files in a fresh scratch folder:
// the Windows error codes it maps errno to, attributes, find patterns,
// dispositions, times and the System service's texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/posix/PosixNative.h"
#include "platform/posix/PosixPlatform.h"

namespace platform::posix {
namespace {

// 2001-02-03 04:05:06.700 UTC as a FILETIME: (981173106 s since 1970 +
// 11644473600 s from 1601) * 10^7 + 7 * 10^6.
constexpr FileTime kSampleStamp = 126256467067000000ULL;

// Gives each test its own folder under two spellings: root_ for direct access through the standard
// library, and win_ for the calls under test. Files are made and read back without the backend, so
// a fault in it cannot hide itself.
class PosixBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/posix-backend-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    root_ = folder;
    // Windows separators throughout, as the programs pass them.
    win_ = FromNativePath(root_);
  }
  void TearDown() override {
    // Gives the owner full access to the folder again, in case a test took it away, so that the
    // removal can go through.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(root_);
  }
  // The name uses "/" for subfolders, as in "sub/inner.txt". The stream is a temporary, so the
  // file is closed and complete when the statement ends.
  void MakeFile(const std::string& name, const std::string& content) {
    std::ofstream(root_ + "/" + name) << content;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(root_ + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Returns the names in the order the backend gives them, unsorted, with the error of FindFirst
  // in *first.
  std::vector<std::string> FindAll(const std::string& pattern,
                                   WinError* first) {
    std::vector<std::string> names;
    FindHandle handle = kInvalidFind;
    FindData data;
    *first = files_.FindFirst(pattern, &handle, &data);
    if (*first != kErrSuccess) return names;
    // FindFirst has already filled in the first entry, so it is stored before FindNext is asked.
    do {
      names.push_back(data.name);
    } while (files_.FindNext(handle, &data) == kErrSuccess);
    files_.FindClose(handle);
    return names;
  }

  std::string root_;
  std::string win_;
  PosixFileSystem posixFiles_;
  FileSystem& files_ = posixFiles_;  // the interface carries the defaults
};

// Opens each row for reading and writing and compares the code. A missing last part gives "file
// not found", a missing folder on the way "path not found".
TEST_F(PosixBackendTest, OpenDispositionsGiveWindowsCodes) {
  MakeFile("there.txt", "abc");
  struct Row {
    const char* name;
    Disposition disposition;
    WinError expected;
  };
  // The rows share one folder and run in order: absent.txt must still be absent in the fourth row,
  // so a failed open may not create it.
  const Row rows[] = {
      {"there.txt", Disposition::kCreateNew, kErrFileExists},
      {"absent.txt", Disposition::kOpenExisting, kErrFileNotFound},
      {"no\\such\\folder.txt", Disposition::kOpenExisting, kErrPathNotFound},
      {"absent.txt", Disposition::kTruncateExisting, kErrFileNotFound},
      {"there.txt", Disposition::kOpenAlways, kErrSuccess},
      {"new.txt", Disposition::kCreateNew, kErrSuccess},
      {".", Disposition::kOpenExisting, kErrAccessDenied},  // a folder
      // The dispositions that create try an exclusive creation first; these
      // are the ways it fails over to the plain open.
      {".", Disposition::kCreateAlways, kErrAccessDenied},
      {"no\\such\\folder.txt", Disposition::kCreateAlways, kErrPathNotFound},
      {"there.txt", Disposition::kCreateAlways, kErrSuccess},
  };
  for (const Row& row : rows) {
    FileHandle handle = kInvalidFile;
    const WinError error =
        files_.Open(win_ + "\\" + row.name, kAccessRead | kAccessWrite,
                    kShareNone, row.disposition, &handle);
    EXPECT_EQ(error, row.expected) << row.name;
    if (error == kErrSuccess) {
      EXPECT_EQ(files_.Close(handle), kErrSuccess);
    }
  }
}

// Follows one handle: "xyz" replaces ten digits, a seek to 1 leaves two bytes to read, and the
// size of 3 shows that the old content was cut off.
TEST_F(PosixBackendTest, CreateAlwaysTruncatesAndReadStopsShortAtEnd) {
  MakeFile("data.bin", "0123456789");
  FileHandle handle = kInvalidFile;
  ASSERT_EQ(files_.Open(win_ + "\\data.bin", kAccessRead | kAccessWrite,
                        kShareNone, Disposition::kCreateAlways, &handle),
            kErrSuccess);
  std::uint32_t done = 0;
  ASSERT_EQ(files_.Write(handle, "xyz", 3, &done), kErrSuccess);
  EXPECT_EQ(done, 3u);
  // Starts at a value the seek cannot give, so the check below fails if the position is not filled
  // in.
  std::uint64_t position = 99;
  ASSERT_EQ(files_.Seek(handle, 1, SeekOrigin::kBegin, &position), kErrSuccess);
  EXPECT_EQ(position, 1u);
  char buffer[8] = {};
  // Asks for 8 bytes with 2 left. A short read at the end is a success, and only the count tells
  // how much arrived.
  ASSERT_EQ(files_.Read(handle, buffer, sizeof(buffer), &done), kErrSuccess);
  EXPECT_EQ(std::string(buffer, done), "yz");
  std::uint64_t size = 0;
  ASSERT_EQ(files_.GetSize(handle, &size), kErrSuccess);
  EXPECT_EQ(size, 3u);
  // The position is 3 after the read, so going back 10 would end at -7, before the start of the
  // file.
  EXPECT_EQ(files_.Seek(handle, -10, SeekOrigin::kCurrent, &position),
            131u);  // ERROR_NEGATIVE_SEEK
  EXPECT_EQ(files_.Close(handle), kErrSuccess);
}

// Permission bits do not stop root, so the backend has to check for read-only itself for these
// refusals to hold under every user.
TEST_F(PosixBackendTest, ReadOnlyFileRefusesWritingAndDeletionEvenForRoot) {
  MakeFile("locked.txt", "x");
  const std::string path = win_ + "\\locked.txt";
  ASSERT_EQ(files_.SetAttributes(path, kAttrReadOnly), kErrSuccess);
  EXPECT_EQ(files_.GetAttributes(path) & kAttrReadOnly, kAttrReadOnly);
  FileHandle handle = kInvalidFile;
  EXPECT_EQ(files_.Open(path, kAccessWrite, kShareNone,
                        Disposition::kOpenExisting, &handle),
            kErrAccessDenied);
  EXPECT_EQ(files_.Open(path, kAccessWrite, kShareNone,
                        Disposition::kCreateAlways, &handle),
            kErrAccessDenied);
  EXPECT_EQ(ReadFile("locked.txt"), "x");  // not truncated on the way
  // Posix decides on a deletion by the folder's permissions, Windows by the file's attribute; the
  // Windows rule is expected here.
  EXPECT_EQ(files_.RemoveFile(path), kErrAccessDenied);
  ASSERT_EQ(files_.SetAttributes(path, kAttrNormal), kErrSuccess);
  EXPECT_EQ(files_.RemoveFile(path), kErrSuccess);
}

TEST_F(PosixBackendTest, AttributesAndFolderCodes) {
  MakeFile("plain.txt", "x");
  ASSERT_EQ(files_.MakeDirectory(win_ + "\\sub"), kErrSuccess);
  // A link to a folder must report both that it is a folder and that it is a link.
  ASSERT_EQ(symlink((root_ + "/sub").c_str(), (root_ + "/link").c_str()), 0);
  // Makes sub a folder that is not empty, for the refused removal below.
  MakeFile("sub/inner.txt", "x");

  EXPECT_EQ(files_.GetAttributes(win_ + "\\plain.txt"), kAttrArchive);
  EXPECT_EQ(files_.GetAttributes(win_ + "\\sub"), kAttrDirectory);
  EXPECT_EQ(files_.GetAttributes(win_ + "\\link"),
            kAttrDirectory | kAttrReparsePoint);
  // The pointer for the error is optional: the calls above leave it out, and the failing ones need
  // it to tell the two reasons apart.
  WinError error = kErrSuccess;
  EXPECT_EQ(files_.GetAttributes(win_ + "\\gone", &error), kInvalidAttributes);
  EXPECT_EQ(error, kErrFileNotFound);
  EXPECT_EQ(files_.GetAttributes(win_ + "\\gone\\deeper", &error),
            kInvalidAttributes);
  EXPECT_EQ(error, kErrPathNotFound);

  EXPECT_EQ(files_.MakeDirectory(win_ + "\\sub"), kErrAlreadyExists);
  // Only one level is made per call, so the missing parent is an error.
  EXPECT_EQ(files_.MakeDirectory(win_ + "\\a\\b"), kErrPathNotFound);
  EXPECT_EQ(files_.RemoveDirectoryAt(win_ + "\\sub"), kErrDirNotEmpty);
  EXPECT_EQ(files_.RemoveFile(win_ + "\\sub"), kErrAccessDenied);
}

TEST_F(PosixBackendTest, FindFirstMatchesWindowsPatterns) {
  for (const char* name : {"Alpha.TXT", "beta.txt", "gamma", "delta.txt.bak"}) {
    MakeFile(name, "x");
  }
  struct Row {
    const char* pattern;
    std::vector<std::string> expected;
  };
  // Case is ignored and the whole name must match, so "*.txt" leaves out delta.txt.bak. "*.*" also
  // takes gamma, which has no dot, and the two folder entries. The lists are compared in order, so
  // the names must come sorted with capitals first.
  const Row rows[] = {
      {"*.txt", {"Alpha.TXT", "beta.txt"}},
      {"*.*", {".", "..", "Alpha.TXT", "beta.txt", "delta.txt.bak", "gamma"}},
      {"?eta.*", {"beta.txt"}},
      {"GAMMA", {"gamma"}},
      {"*a", {"gamma"}},
  };
  for (const Row& row : rows) {
    WinError first = kErrSuccess;
    EXPECT_EQ(FindAll(win_ + "\\" + row.pattern, &first), row.expected)
        << row.pattern;
    EXPECT_EQ(first, kErrSuccess) << row.pattern;
  }
  WinError first = kErrSuccess;
  // A folder without a match and a missing folder give different codes.
  FindAll(win_ + "\\*.zip", &first);
  EXPECT_EQ(first, kErrFileNotFound);
  FindAll(win_ + "\\missing\\*.*", &first);
  EXPECT_EQ(first, kErrPathNotFound);
}

// Sets a time through a handle, reads it back unchanged to the fraction of a second, and then
// finds it again on a copy of the file.
TEST_F(PosixBackendTest, LastWriteTimeRoundTripsAndCopyKeepsIt) {
  MakeFile("source.txt", "payload");
  const FileTime stamp = kSampleStamp;
  FileHandle handle = kInvalidFile;
  ASSERT_EQ(files_.Open(win_ + "\\source.txt", kAccessWrite, kShareNone,
                        Disposition::kOpenExisting, &handle),
            kErrSuccess);
  ASSERT_EQ(files_.SetLastWriteTime(handle, stamp), kErrSuccess);
  FileTime read = 0;
  ASSERT_EQ(files_.GetLastWriteTime(handle, &read), kErrSuccess);
  EXPECT_EQ(read, stamp);
  files_.Close(handle);

  ASSERT_EQ(files_.CopyFileTo(win_ + "\\source.txt", win_ + "\\copy.txt", true),
            kErrSuccess);
  // The copy exists by now, and the true forbids replacing it.
  EXPECT_EQ(files_.CopyFileTo(win_ + "\\source.txt", win_ + "\\copy.txt", true),
            kErrFileExists);
  EXPECT_EQ(files_.CopyFileTo(win_ + "\\none.txt", win_ + "\\copy2.txt", false),
            kErrFileNotFound);
  FindHandle find = kInvalidFind;
  FindData data;
  ASSERT_EQ(files_.FindFirst(win_ + "\\copy.txt", &find, &data), kErrSuccess);
  // The entry was filled in by FindFirst, so the search can be closed before the data is checked.
  files_.FindClose(find);
  EXPECT_EQ(data.size, 7u);
  EXPECT_EQ(data.lastWrite, stamp);
}

TEST_F(PosixBackendTest, CurrentDirectoryUsesBackslashes) {
  // The current folder belongs to the whole process. It is put back before the checks, so later
  // tests do not start in a folder that TearDown has deleted.
  const std::string before = files_.CurrentDirectory();
  ASSERT_EQ(files_.ChangeDirectory(win_), kErrSuccess);
  const std::string now = files_.CurrentDirectory();
  ASSERT_EQ(files_.ChangeDirectory(before), kErrSuccess);
  // The system reports the folder with links resolved, so the expected path is resolved too, in
  // case the temporary folder is reached through a link.
  EXPECT_EQ(now, FromNativePath(std::filesystem::canonical(root_).string()));
  EXPECT_EQ(files_.ChangeDirectory(win_ + "\\nowhere"), kErrFileNotFound);
}

TEST(PosixSystemTest, ExpandEnvironmentLeavesUnknownNamesAndReportsNeed) {
  setenv("POSIX_BACKEND_X", "value", 1);
  unsetenv("POSIX_BACKEND_UNSET");
  PosixSystem system;
  struct Row {
    const char* source;
    const char* expected;
  };
  // In the fifth row the first name is unknown, so its opening percent sign stays as text and the
  // second one opens the next name, which is known.
  const Row rows[] = {
      {"a%POSIX_BACKEND_X%b", "avalueb"},
      {"%posix_backend_x%", "value"},  // names ignore case
      {"%POSIX_BACKEND_UNSET%", "%POSIX_BACKEND_UNSET%"},
      {"100%", "100%"},
      {"%POSIX_BACKEND_UNSET%POSIX_BACKEND_X%", "%POSIX_BACKEND_UNSETvalue"},
      {"%%", "%%"},
  };
  for (const Row& row : rows) {
    char buffer[64];
    // The result counts the terminating zero: "avalueb" has 7 characters and gives 8.
    const std::uint32_t needed =
        system.ExpandEnvironment(row.source, buffer, sizeof(buffer));
    EXPECT_EQ(needed, std::string(row.expected).size() + 1) << row.source;
    EXPECT_STREQ(buffer, row.expected) << row.source;
  }
  // Filled without a terminating zero, hence the comparison by length below. "value" needs 6 bytes
  // and only 4 are there.
  char small[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(system.ExpandEnvironment("%POSIX_BACKEND_X%", small, 4), 6u);
  EXPECT_EQ(std::string(small, 4), "keep");  // untouched when too small
}

TEST(PosixSystemTest, LocalTimeConvertsValidDatesOnly) {
  // With local time equal to UTC, the result can be compared with the fixed stamp.
  setenv("TZ", "UTC0", 1);
  tzset();
  PosixSystem system;
  FileTime utc = 0;
  SystemTime date;
  date.year = 2001, date.month = 2, date.day = 3;
  date.hour = 4, date.minute = 5, date.second = 6, date.milliseconds = 700;
  ASSERT_TRUE(system.LocalSystemTimeToFileTime(date, &utc));
  EXPECT_EQ(utc, kSampleStamp);

  struct Row {
    int year, month, day, hour;
  };
  // Each row breaks one limit: the month, the day, 29 February in a common year, the hour, and a
  // year before 1601, where FILETIME begins. The C library would turn 32 January into 1 February,
  // so such dates must be refused and not adjusted.
  const Row invalid[] = {
      {2001, 0, 1, 0},  {2001, 13, 1, 0}, {2001, 1, 32, 0},
      {2001, 2, 29, 0}, {2001, 1, 1, 24}, {1600, 1, 1, 0},
  };
  for (const Row& row : invalid) {
    SystemTime bad;
    bad.year = row.year, bad.month = row.month, bad.day = row.day;
    bad.hour = row.hour;
    EXPECT_FALSE(system.LocalSystemTimeToFileTime(bad, &utc))
        << row.year << "-" << row.month << "-" << row.day << " " << row.hour;
  }
  // 2000 is divisible by 400 and so a leap year, despite the rule for full centuries.
  SystemTime leap;
  leap.year = 2000, leap.month = 2, leap.day = 29;
  EXPECT_TRUE(system.LocalSystemTimeToFileTime(leap, &utc));
}

TEST(PosixSystemTest, LocalTimeFollowsDaylightSavingFromCallToCall) {
  // Central European time: summer time from the last Sunday of March, 2:00,
  // to the last Sunday of October, 3:00 (25 March and 28 October in 2001).
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  PosixSystem system;
  // Returns a signed number, so that two results can be subtracted without wrapping round.
  const auto convert = [&system](int month, int day, int hour) {
    SystemTime local;
    local.year = 2001, local.month = month, local.day = day, local.hour = hour;
    FileTime utc = 0;
    EXPECT_TRUE(system.LocalSystemTimeToFileTime(local, &utc));
    return static_cast<std::int64_t>(utc);
  };
  // FILETIME counts steps of 100 ns, ten million to the second.
  constexpr std::int64_t kHour = 3600LL * 10000000;
  const std::int64_t winter = convert(3, 24, 12);
  EXPECT_EQ(convert(3, 24, 12), winter);  // the same again
  // Noon is 11:00 UTC on the 24th and 10:00 UTC on the 25th, so only 23 hours lie between them.
  EXPECT_EQ(convert(3, 25, 12) - winter, 23 * kHour);
  // A winter date after a summer one: the result may not depend on what the call before it found.
  EXPECT_EQ(convert(3, 24, 12), winter);  // and back
  // The clock goes back in this night: noon moves from 10:00 to 11:00 UTC, which makes 25 hours.
  EXPECT_EQ(convert(10, 28, 12) - convert(10, 27, 12), 25 * kHour);
  // The zone is shared by the whole process, so it is set back to UTC for the tests that follow.
  setenv("TZ", "UTC0", 1);
  tzset();
}

TEST(PosixSystemTest, CommandLineQuotesAndComparisonFoldsAscii) {
  PosixSystem system;
  // One argument for each rule: a plain word stays bare, a space or an empty text needs quotes,
  // and inner quotes get a backslash.
  const char* argv[] = {"/opt/tool", "plain", "two words", "", "say \"hi\""};
  system.SetCommandLine(5, argv);
  EXPECT_EQ(system.CommandLine(),
            "/opt/tool plain \"two words\" \"\" \"say \\\"hi\\\"\"");
  EXPECT_EQ(system.CompareTextIgnoreCase("Setup.EXE", "setup.exe"), 0);
  EXPECT_LT(system.CompareTextIgnoreCase("abc", "ABD"), 0);
  // The texts agree up to the end of the shorter one, so the longer one is the greater.
  EXPECT_GT(system.CompareTextIgnoreCase("abcd", "ABC"), 0);
  EXPECT_NE(system.ModuleFileName().find("\\"), std::string::npos);
}

}  // namespace
}  // namespace platform::posix
