// The program sees the folders as they would be without the journal: its
// searches never meet a backup. (The sequences show that a folder holding
// only backups can be removed, and emptied through a search.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JournalTestKit.h"

namespace journal_test {
namespace {

constexpr platform::WinError kOk = platform::kErrSuccess;

platform::FileSystem& Fs() { return platform::Files(); }

// FindFirst's error, or every name found, sorted.
std::vector<std::string> Found(const std::string& pattern) {
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData entry;
  const platform::WinError error = Fs().FindFirst(pattern, &find, &entry);
  if (error != kOk) return {"error " + std::to_string(error)};
  std::vector<std::string> names;
  do {
    names.push_back(entry.name);
  } while (Fs().FindNext(find, &entry) == kOk);
  Fs().FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(JournalSearches, BackupsAreNeverFound) {
  const struct {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"C:\\App\\*", {".", "..", "a.dll", "c.txt", "z.txt"}},
      {"C:\\App\\*.dll", {"a.dll"}},
      {"C:\\App\\~undo*", {"error 2"}},  // only backups match
      {"C:\\App\\~undo1.jbk", {"error 2"}},
      {"App\\*.txt", {"c.txt", "z.txt"}},  // relative to C:\ .
  };
  TBench bench;
  bench.machine.Files().PutFile("C:\\App\\a.dll", "a");
  bench.machine.Files().PutFile("C:\\App\\b.txt", "b");
  bench.machine.Files().PutFile("C:\\App\\z.txt", "z");
  bench.machine.Files().PutFile("C:\\Src\\a.dll", "new a");
  ASSERT_EQ(Fs().CopyFileTo("C:\\Src\\a.dll", "C:\\App\\a.dll", false), kOk);
  ASSERT_EQ(Fs().RemoveFile("C:\\App\\b.txt"), kOk);
  ASSERT_EQ(WriteFile("C:\\App\\c.txt", "c"), kOk);
  ASSERT_EQ(bench.machine.Files().PathsUnder("C:\\App").size(), 5u);
  for (const auto& c : cases) EXPECT_EQ(Found(c.pattern), c.names) << c.pattern;
  EXPECT_EQ(bench.machine.Files().OpenFindCount(), 0u);
}

}  // namespace
}  // namespace journal_test
