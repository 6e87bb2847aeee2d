// Random sequences of changes over a few folders, files and keys (fixed
// seeds): every call gives what it gives without the journal, Undo always
// gives back the machine before, and Commit the machine that the sequence
// leaves without the journal. Most calls fail on the way (a missing folder,
// a read-only file, a folder that is not empty), which the journal must pass
// through unchanged too.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "JournalTestKit.h"

namespace journal_test {
namespace {

using platform::Disposition;
using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;

// Few folders and names, so that the calls of a sequence often meet the same file and build on
// each other's results.
const char* const kFolders[] = {"C:\\R", "C:\\R\\a", "C:\\R\\a\\b", "C:\\R\\c"};
const char* const kNames[] = {"x.txt", "Y.dll", "z.lnk"};
const char* const kSources[] = {"C:\\Src\\s1", "C:\\Src\\s2"};
// Three keys lie inside one another, so a call on the deepest may have to make those above it; the
// fourth is under another root.
const struct {
  platform::RegKey root;
  const char* path;
} kKeys[] = {{kHkeyLocalMachine, "SOFTWARE\\R"},
             {kHkeyLocalMachine, "SOFTWARE\\R\\S"},
             {kHkeyLocalMachine, "SOFTWARE\\R\\S\\T"},
             {kHkeyCurrentUser, "Software\\R"}};
const char* const kValueNames[] = {"v1", "V2", ""};
const Disposition kDispositions[] = {
    Disposition::kCreateNew, Disposition::kCreateAlways,
    Disposition::kOpenExisting, Disposition::kOpenAlways,
    Disposition::kTruncateExisting};
const std::uint32_t kAttributes[] = {
    platform::kAttrNormal, platform::kAttrReadOnly, platform::kAttrHidden,
    platform::kAttrReadOnly | platform::kAttrHidden,
    platform::kAttrArchive | platform::kAttrSystem};

// The two sources come first, then three names in each of four folders: 14 paths, index 2 being
// C:\R\x.txt. It shares its name with platform::Files, which therefore stays qualified below.
std::vector<std::string> Files() {
  std::vector<std::string> files(std::begin(kSources), std::end(kSources));
  for (const char* folder : kFolders)
    for (const char* name : kNames)
      files.push_back(std::string(folder) + "\\" + name);
  return files;
}

// Every path a call may name: the folders and the files.
std::vector<std::string> Paths() {
  std::vector<std::string> paths = Files();
  // The folders follow the 14 files, at indexes 14 to 17, so a draw modulo 18 picks a folder in 4
  // cases of 18.
  paths.insert(paths.end(), std::begin(kFolders), std::end(kFolders));
  return paths;
}

// Every bench of a seed must start from this same state, or the results could not be compared.
// C:\R\a\b is left out, so calls inside it fail until a sequence makes it.
void Seed(sim::SimMachine& m) {
  m.Files().PutFile("C:\\R\\a\\x.txt", "seed x");
  m.Files().PutFile("C:\\R\\c\\Y.dll", "seed y", platform::kAttrReadOnly);
  m.Files().PutFile("C:\\Src\\s1", "source 1");
  m.Files().PutFile("C:\\Src\\s2", "source 2", platform::kAttrHidden);
  m.Reg().PutString(kHkeyLocalMachine, "SOFTWARE\\R", "v1", "seed");
  m.Reg().PutDword(kHkeyLocalMachine, "SOFTWARE\\R", "", 1);
}

// The drawn number is cast to this type, so the values must run from 0 without gaps, with kCount
// last. Adding a kind changes what the existing seeds draw.
enum class Kind {
  kMakeFolder,
  kRemoveFolder,
  kRemoveFile,
  kCopy,
  kWrite,
  kSetAttributes,
  kMove,
  kShortcut,
  kSetValue,
  kDeleteValue,
  kCount
};

// One call with its arguments drawn: indexes into the tables above.
struct Call {
  Kind kind;
  // Raw draws, far larger than the tables; Make reduces them modulo the size of the table it
  // needs.
  std::size_t a, b, c;
  // The kind is printed as its number: a write, for instance, starts with "4(".
  std::string Describe() const {
    return std::to_string(static_cast<int>(kind)) + "(" + std::to_string(a) +
           "," + std::to_string(b) + "," + std::to_string(c) + ")";
  }
};

// The standard fixes the output of mt19937, and plain remainders are used instead of a library
// distribution, whose results may differ between libraries. A seed therefore names the same
// numbers everywhere.
std::vector<Call> DrawCalls(std::uint32_t seed, int count) {
  std::mt19937 random(seed);
  std::vector<Call> calls;
  for (int i = 0; i < count; ++i) {
    Call call;
    call.kind = static_cast<Kind>(random() % static_cast<int>(Kind::kCount));
    call.a = random();
    call.b = random();
    call.c = random();
    calls.push_back(call);
  }
  return calls;
}

// The separator is part of the comparison: C:\R\a\x.txt is below C:\R\a, but C:\R\ab would not be,
// nor is a folder below itself. Case counts, which is enough for paths from one table.
bool IsBelow(const std::string& path, const std::string& folder) {
  return path.compare(0, folder.size() + 1, folder + "\\") == 0;
}

// Makes the call through the installed platform: its error code (a
// shortcut's HRESULT).
std::uint32_t Make(const Call& call) {
  // Built once and kept, so the references taken below stay valid.
  static const std::vector<std::string> files = Files();
  static const std::vector<std::string> paths = Paths();
  platform::FileSystem& fs = platform::Files();
  const std::string& file = files[call.a % files.size()];
  // The table holds C strings, so this binds to a temporary that lives as long as the reference.
  const std::string& folder = kFolders[call.a % std::size(kFolders)];
  const auto& key = kKeys[call.a % std::size(kKeys)];
  const char* valueName = kValueNames[call.b % std::size(kValueNames)];
  const std::string text = "text " + std::to_string(call.c % 1000);
  switch (call.kind) {
    case Kind::kMakeFolder:
      return fs.MakeDirectory(folder);
    case Kind::kRemoveFolder:
      return fs.RemoveDirectoryAt(folder);
    case Kind::kRemoveFile:
      return fs.RemoveFile(file);
    case Kind::kCopy:
      // The source is drawn from the same list as the target and may be the same file. An odd c
      // asks the copy to fail if the target exists.
      return fs.CopyFileTo(files[call.b % files.size()], file, call.c % 2);
    case Kind::kWrite:
      return WriteFile(
          file, text, kDispositions[call.b % std::size(kDispositions)],
          call.c % 3 == 0 ? platform::kAccessAppend : platform::kAccessWrite);
    case Kind::kSetAttributes:
      return fs.SetAttributes(paths[call.a % paths.size()],
                              kAttributes[call.b % std::size(kAttributes)]);
    case Kind::kMove: {
      // Folders are drawn as well as files, so a move can carry a whole tree. A skipped move
      // returns 0 and counts as a success, in each run alike.
      const std::string& from = paths[call.a % paths.size()];
      const std::string& to = paths[call.b % paths.size()];
      // The simulated machine would move a folder into itself.
      if (IsBelow(to, from)) return 0;
      return fs.MoveFileTo(from, to);
    }
    case Kind::kShortcut:
      // The cast keeps all the bits of a failed HRESULT, so different failures stay different.
      return static_cast<std::uint32_t>(SaveLink(file, text));
    case Kind::kSetValue:
      return call.c % 2 ? SetString(key.root, key.path, valueName, text)
                        : SetDword(key.root, key.path, valueName,
                                   static_cast<std::uint32_t>(call.c));
    case Kind::kDeleteValue:
      return RemoveValue(key.root, key.path, valueName);
    // Never drawn, as the remainder stays below it.
    case Kind::kCount:
      break;
  }
  return 0;
}

std::vector<std::uint32_t> MakeAll(const std::vector<Call>& calls) {
  std::vector<std::uint32_t> results;
  for (const Call& call : calls) results.push_back(Make(call));
  return results;
}

std::string Describe(const std::vector<Call>& calls,
                     const std::vector<std::uint32_t>& results) {
  std::string text;
  for (std::size_t i = 0; i < calls.size(); ++i)
    text += calls[i].Describe() + " -> " + std::to_string(results[i]) + "\n";
  return text;
}

// Plays each sequence three times from the same seeded state: without the journal for the expected
// results and end state, then with Undo, then with Commit.
TEST(JournalRandom, UndoAndCommitAfterRandomSequences) {
  constexpr int kSequences = 400;
  constexpr int kCallsPerSequence = 30;
  int succeeded = 0;
  for (std::uint32_t seed = 1; seed <= kSequences; ++seed) {
    const std::vector<Call> calls = DrawCalls(seed, kCallsPerSequence);
    std::vector<std::uint32_t> expected;
    std::vector<std::string> after;
    {
      // The block ends this bench before the next one starts, since Make goes through the one
      // installed platform.
      TBench plain(/*journaled=*/false);
      Seed(plain.machine);
      expected = MakeAll(calls);
      after = FullState(plain.machine);
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + ", calls:\n" +
                 Describe(calls, expected));
    // Counted once per sequence, from the run without the journal.
    for (const std::uint32_t result : expected) succeeded += result == 0;
    {
      TBench bench;
      Seed(bench.machine);
      const std::vector<std::string> before = FullState(bench.machine);
      EXPECT_EQ(MakeAll(calls), expected);
      const std::vector<std::string> undone = bench.Undo();
      EXPECT_EQ(FullState(bench.machine), before)
          << Differences(FullState(bench.machine), before);
      for (const std::string& line : undone)
        EXPECT_EQ(line.find("could not"), std::string::npos) << line;
    }
    {
      // The calls are made again on a fresh machine, because the Undo above has used up the other
      // record.
      TBench bench;
      Seed(bench.machine);
      MakeAll(calls);
      std::vector<std::string> notes;
      bench.journal.Commit(&notes);
      EXPECT_EQ(FullState(bench.machine), after)
          << Differences(FullState(bench.machine), after);
      EXPECT_TRUE(notes.empty());
    }
    // Stops at the first seed that fails, so the output shows the calls of that seed only.
    if (::testing::Test::HasFailure()) return;
  }
  // The sequences change the machine, not only fail.
  EXPECT_GT(succeeded, kSequences * kCallsPerSequence / 4);
}

}  // namespace
}  // namespace journal_test
