// What Undo and Commit report for the installation log: one line per step,
// newest first, and the steps that fail with their error codes while the
// others go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JournalTestKit.h"

namespace journal_test {
namespace {

using platform::kHkeyLocalMachine;
constexpr platform::WinError kOk = platform::kErrSuccess;

// Asked again at every call, so a test reaches the file system installed at that moment and keeps
// nothing from an earlier bench.
platform::FileSystem& Fs() { return platform::Files(); }

// Makes eleven changes of different kinds and expects eleven lines in exactly the reverse order,
// then compares the whole machine with the snapshot taken before the first change.
TEST(JournalLog, UndoDescribesEachStepNewestFirst) {
  TBench bench;
  sim::SimMachine& m = bench.machine;
  m.Files().PutFile("C:\\App\\old.dll", "old");
  m.Files().PutFile("C:\\App\\gone.txt", "gone");
  m.Files().PutFile("C:\\Src\\new.dll", "new");
  m.Reg().PutString(kHkeyLocalMachine, "SOFTWARE\\H", "v", "1");
  m.Reg().PutString(kHkeyLocalMachine, "SOFTWARE\\H", "w", "2");
  // Taken after the seeding and before the first change, so the seeded files and values belong to
  // the state that Undo must reach.
  const std::vector<std::string> before = FullState(m);

  ASSERT_EQ(Fs().MakeDirectory("C:\\App\\Sub"), kOk);
  ASSERT_EQ(WriteFile("C:\\App\\Sub\\a.exe", "a"), kOk);
  // The false lets the copy replace an existing file. That is why its line says "put back", while
  // a.exe, which was new, is "removed".
  ASSERT_EQ(Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\old.dll", false),
            kOk);
  ASSERT_EQ(Fs().SetAttributes("C:\\App\\Sub", platform::kAttrHidden), kOk);
  ASSERT_EQ(Fs().RemoveFile("C:\\App\\gone.txt"), kOk);
  // Undo renames b.exe to a.exe first, so the older step that wrote a.exe finds the file under the
  // name it had then.
  ASSERT_EQ(Fs().MoveFileTo("C:\\App\\Sub\\a.exe", "C:\\App\\Sub\\b.exe"), kOk);
  // The new key's value goes with the key: no line of its own.
  ASSERT_EQ(SetString(kHkeyLocalMachine, "SOFTWARE\\H\\New\\Deeper", "x", "1"),
            kOk);
  ASSERT_EQ(SetString(kHkeyLocalMachine, "SOFTWARE\\H", "v", "10"), kOk);
  // The empty name is the key's default value, reported as "(default)". It was not there before,
  // so it is removed, while v and w had data to restore.
  ASSERT_EQ(SetString(kHkeyLocalMachine, "SOFTWARE\\H", "", "default"), kOk);
  ASSERT_EQ(RemoveValue(kHkeyLocalMachine, "SOFTWARE\\H", "w"), kOk);
  // SaveLink gives an HRESULT, hence the plain 0 instead of kOk.
  ASSERT_EQ(SaveLink("C:\\App\\App.lnk", "C:\\App\\Sub\\b.exe"), 0);

  EXPECT_EQ(bench.Undo(),
            (std::vector<std::string>{
                "removed file C:\\App\\App.lnk",
                "restored value HKLM\\SOFTWARE\\H\\w",
                "removed value HKLM\\SOFTWARE\\H\\(default)",
                "restored value HKLM\\SOFTWARE\\H\\v",
                "removed key HKLM\\SOFTWARE\\H\\New",
                "moved back C:\\App\\Sub\\b.exe to C:\\App\\Sub\\a.exe",
                "put back C:\\App\\gone.txt",
                "restored attributes of C:\\App\\Sub",
                "put back C:\\App\\old.dll",
                "removed file C:\\App\\Sub\\a.exe",
                "removed folder C:\\App\\Sub",
            }));
  EXPECT_EQ(FullState(m), before) << Differences(FullState(m), before);
}

// Five changes are made and two of them are then blocked from outside. Undo must report both
// failures in their places and still carry out the other three.
TEST(JournalLog, AStepThatFailsIsReportedAndTheOthersGoOn) {
  TBench bench;
  sim::SimMachine& m = bench.machine;
  m.Files().PutFile("C:\\App\\a.dll", "old a");
  m.Files().PutFile("C:\\App\\b.dll", "old b");
  m.Files().PutFile("C:\\Src\\new.dll", "new");
  // With SOFTWARE already there, H is the topmost key the sequence makes, and so the one the
  // report names.
  m.Reg().PutKey(kHkeyLocalMachine, "SOFTWARE");
  ASSERT_EQ(Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\a.dll", false), kOk);
  ASSERT_EQ(Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\b.dll", false), kOk);
  ASSERT_EQ(WriteFile("C:\\App\\c.txt", "c"), kOk);
  ASSERT_EQ(Fs().MakeDirectory("C:\\App\\Held"), kOk);
  ASSERT_EQ(SetString(kHkeyLocalMachine, "SOFTWARE\\H", "v", "1"), kOk);
  // Another program holds a.dll, and made a file in the new folder.
  m.Files().LockFile("C:\\App\\a.dll");
  // Put straight into the simulated machine, past the journal, so Undo has no step for it. The
  // folder is then not empty, which is error 145; the lock on a.dll gives error 32.
  m.Files().PutFile("C:\\App\\Held\\theirs.txt", "theirs");

  EXPECT_EQ(bench.Undo(),
            (std::vector<std::string>{
                "removed key HKLM\\SOFTWARE\\H",
                "could not remove folder C:\\App\\Held: error 145",
                "removed file C:\\App\\c.txt",
                "put back C:\\App\\b.dll",
                "could not put back C:\\App\\a.dll: error 32 (the original "
                "is C:\\App\\~undo1.jbk)",
            }));
  // The step that failed leaves the new content in place and the old content in its backup, so the
  // original can still be recovered from the path in the report.
  EXPECT_EQ(m.Files().FileContent("C:\\App\\a.dll"), "new");
  EXPECT_EQ(m.Files().FileContent("C:\\App\\~undo1.jbk"), "old a");
  EXPECT_EQ(m.Files().FileContent("C:\\App\\b.dll"), "old b");
  EXPECT_FALSE(m.Files().FileExists("C:\\App\\c.txt"));
  EXPECT_FALSE(m.Reg().HasKey(kHkeyLocalMachine, "SOFTWARE\\H"));
  // Nothing is left to undo.
  EXPECT_TRUE(bench.Undo().empty());
}

// Two backups exist at Commit, one of them locked. Only the failed deletion gets a note; the other
// goes without a line.
TEST(JournalLog, CommitDeletesTheBackupsAndNotesThoseItCannot) {
  TBench bench;
  sim::SimMachine& m = bench.machine;
  m.Files().PutFile("C:\\App\\a.dll", "old a", platform::kAttrReadOnly);
  m.Files().PutFile("C:\\App\\b.dll", "old b");
  m.Files().PutFile("C:\\Src\\new.dll", "new");
  // The read-only bit has to go first, since Windows refuses to copy over a read-only file.
  ASSERT_EQ(Fs().SetAttributes("C:\\App\\a.dll", platform::kAttrNormal), kOk);
  ASSERT_EQ(Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\a.dll", false), kOk);
  ASSERT_EQ(Fs().RemoveFile("C:\\App\\b.dll"), kOk);
  // The second backup holds b.dll, deleted just above.
  m.Files().LockFile("C:\\App\\~undo2.jbk");

  std::vector<std::string> notes;
  bench.journal.Commit(&notes);
  EXPECT_EQ(notes,
            std::vector<std::string>{
                "could not delete backup C:\\App\\~undo2.jbk: error 32"});
  // The read-only copy of a.dll went.
  EXPECT_EQ(m.Files().PathsUnder("C:\\App"),
            (std::vector<std::string>{"a.dll", "~undo2.jbk"}));
  // Commit ends the record even when a backup stays behind, so a later Undo has no steps.
  EXPECT_TRUE(bench.Undo().empty());
}

TEST(JournalLog, NothingRecordedNothingReported) {
  TBench bench;
  const std::vector<std::string> before = FullState(bench.machine);
  std::vector<std::string> notes;
  bench.journal.Commit(&notes);
  // Both calls also take a null report, for a caller that wants no lines.
  bench.journal.Commit(nullptr);
  bench.journal.Undo(nullptr);
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(bench.Undo().empty());
  EXPECT_EQ(FullState(bench.machine), before);
}

}  // namespace
}  // namespace journal_test
