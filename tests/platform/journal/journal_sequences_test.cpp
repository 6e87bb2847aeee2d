// The journal over whole sequences of changes, one table for every kind: an
// Undo gives back exactly the machine before the sequence, and a Commit
// leaves exactly what the sequence leaves without the journal, no backup
// included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JournalTestKit.h"

namespace journal_test {
namespace {

using platform::Disposition;
using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;
constexpr platform::WinError kOk = platform::kErrSuccess;

platform::FileSystem& Fs() { return platform::Files(); }

// One row of the table. Its functions capture nothing and run several times, each time on a fresh
// machine, so they must not depend on an earlier run.
struct Sequence {
  const char* what;
  std::function<void(sim::SimMachine&)> seed;  // the machine before
  std::function<void()> run;  // through the installed platform; all succeed
};

// A folder's files deleted as a program empties a folder: from a search.
void DeleteFilesFound(const std::string& folder) {
  // The folder must end in a backslash, since the pattern and the file names are simply appended.
  // An ASSERT here leaves only this helper, not the calling sequence.
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData entry;
  ASSERT_EQ(Fs().FindFirst(folder + "*.*", &find, &entry), kOk);
  do {
    // Skips "." and ".." too, as both are folders.
    if ((entry.attributes & platform::kAttrDirectory) == 0) {
      EXPECT_EQ(Fs().RemoveFile(folder + entry.name), kOk) << entry.name;
    }
  } while (Fs().FindNext(find, &entry) == kOk);
  Fs().FindClose(find);
}

// Both tests walk this one list, so a new row is checked for Undo and for Commit. A row must
// change something and have every call succeed, because the Undo test expects a report that is not
// empty.
const std::vector<Sequence>& Sequences() {
  static const std::vector<Sequence> sequences = {
      {"a new file written",
       [](sim::SimMachine& m) { m.Files().PutFolder("C:\\App"); },
       [] { EXPECT_EQ(WriteFile("C:\\App\\new.txt", "hello"), kOk); }},
      {"existing files written in every way that changes them",
       [](sim::SimMachine& m) {
         // One file for each disposition used below, with contents that differ, so a mix-up
         // between their backups would show.
         for (const char* name : {"a", "b", "c"})
           m.Files().PutFile(std::string("C:\\App\\") + name + ".txt",
                             std::string("old ") + name);
         // Appending needs no overwrite, so a system file takes it.
         m.Files().PutFile("C:\\App\\d.txt", "old d", platform::kAttrSystem);
       },
       [] {
         EXPECT_EQ(WriteFile("C:\\App\\a.txt", "created always"), kOk);
         EXPECT_EQ(WriteFile("C:\\App\\b.txt", "truncated",
                             Disposition::kTruncateExisting),
                   kOk);
         // kOpenAlways keeps the content of an existing file, so one letter changes only part of
         // "old c" and Undo has to restore what was written over.
         EXPECT_EQ(WriteFile("C:\\App\\c.txt", "C", Disposition::kOpenAlways),
                   kOk);
         EXPECT_EQ(
             WriteFile("C:\\App\\d.txt", " appended",
                       Disposition::kOpenExisting, platform::kAccessAppend),
             kOk);
       }},
      {"the same file replaced twice",
       [](sim::SimMachine& m) {
         m.Files().PutFile("C:\\App\\lib.dll", "v1");
         m.Files().PutFile("C:\\Src\\v2.dll", "v2");
         // The hidden source comes last: on Windows a copy takes over the source's attributes, and
         // a hidden file cannot be copied over.
         m.Files().PutFile("C:\\Src\\v3.dll", "v3", platform::kAttrHidden);
       },
       [] {
         EXPECT_EQ(
             Fs().CopyFileTo("C:\\Src\\v2.dll", "C:\\App\\lib.dll", false),
             kOk);
         // Undo must end at v1, the content before the first copy, and not stop at the v2 in
         // between.
         EXPECT_EQ(
             Fs().CopyFileTo("C:\\Src\\v3.dll", "C:\\App\\lib.dll", false),
             kOk);
       }},
      {"a read-only file replaced after its read-only bit is cleared",
       [](sim::SimMachine& m) {
         m.Files().PutFile("C:\\App\\lib.dll", "v1",
                           platform::kAttrReadOnly | platform::kAttrArchive);
         m.Files().PutFile("C:\\Src\\lib.dll", "v2");
       },
       [] {
         // Needed before the copy, which is refused while the target is read-only.
         EXPECT_EQ(
             Fs().SetAttributes("C:\\App\\lib.dll", platform::kAttrNormal),
             kOk);
         EXPECT_EQ(
             Fs().CopyFileTo("C:\\Src\\lib.dll", "C:\\App\\lib.dll", false),
             kOk);
         // Leaves the new file read-only, so Undo meets a protected file. Going newest first, it
         // clears this bit before it puts v1 back, and restores the first attributes last.
         EXPECT_EQ(
             Fs().SetAttributes("C:\\App\\lib.dll", platform::kAttrReadOnly),
             kOk);
       }},
      {"a folder tree made by several calls and filled",
       [](sim::SimMachine& m) { m.Files().PutFile("C:\\Src\\f.dat", "data"); },
       [] {
         // Parents come first, because MakeDirectory makes one level at a time.
         for (const char* folder :
              {"C:\\Tree", "C:\\Tree\\a", "C:\\Tree\\a\\b"})
           EXPECT_EQ(Fs().MakeDirectory(folder), kOk) << folder;
         EXPECT_EQ(WriteFile("C:\\Tree\\top.txt", "top"), kOk);
         EXPECT_EQ(WriteFile("C:\\Tree\\a\\mid.txt", "mid"), kOk);
         EXPECT_EQ(
             Fs().CopyFileTo("C:\\Src\\f.dat", "C:\\Tree\\a\\b\\f.dat", true),
             kOk);
         // Undo has to delete this file to remove its folder, which works only once the read-only
         // bit is gone again.
         EXPECT_EQ(Fs().SetAttributes("C:\\Tree\\a\\b\\f.dat",
                                      platform::kAttrReadOnly),
                   kOk);
         EXPECT_EQ(Fs().SetAttributes("C:\\Tree\\a", platform::kAttrHidden),
                   kOk);
       }},
      {"a deleted file whose folder is then removed",
       [](sim::SimMachine& m) {
         // The folder comes into being with the file; its own attribute is set in the next line.
         // Both must be back after Undo, although file and folder are removed in separate steps.
         m.Files().PutFile("C:\\Old\\gone.txt", "gone", platform::kAttrHidden);
         m.Files().SetAttributes("C:\\Old", platform::kAttrHidden);
       },
       [] {
         EXPECT_EQ(Fs().RemoveFile("C:\\Old\\gone.txt"), kOk);
         // To the program the folder is empty, so the removal must succeed even though the journal
         // still keeps the deleted file. The trailing backslash names the same folder.
         EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\Old\\"), kOk);
       }},
      {"a tree removed deepest first, replaced files in it",
       [](sim::SimMachine& m) {
         m.Files().PutFile("C:\\Old\\a\\b\\deep.txt", "deep");
         m.Files().PutFile("C:\\Old\\a\\mid.txt", "mid");
         m.Files().PutFile("C:\\Old\\top.txt", "top");
       },
       [] {
         // Changed and then deleted, so Undo passes through "rewritten" on its way back to "deep".
         EXPECT_EQ(WriteFile("C:\\Old\\a\\b\\deep.txt", "rewritten"), kOk);
         EXPECT_EQ(Fs().RemoveFile("C:\\Old\\a\\b\\deep.txt"), kOk);
         // Each folder is removed only after its content, as a folder that is not empty is
         // refused. Undo gets the parents back first by going the other way.
         EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\Old\\a\\b"), kOk);
         EXPECT_EQ(Fs().RemoveFile("C:\\Old\\a\\mid.txt"), kOk);
         EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\Old\\a"), kOk);
         EXPECT_EQ(Fs().RemoveFile("C:\\Old\\top.txt"), kOk);
         EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\Old"), kOk);
       }},
      {"a file made and deleted, another deleted and made again",
       [](sim::SimMachine& m) { m.Files().PutFile("C:\\App\\a.txt", "old"); },
       [] {
         EXPECT_EQ(WriteFile("C:\\App\\tmp.txt", "temporary"), kOk);
         // The file leaves nothing behind in the end. After Undo or Commit there must be no trace
         // of it, nor of anything kept for it.
         EXPECT_EQ(Fs().RemoveFile("C:\\App\\tmp.txt"), kOk);
         EXPECT_EQ(Fs().RemoveFile("C:\\App\\a.txt"), kOk);
         // kCreateNew succeeds only if the name is free, so the deleted file's backup may not
         // occupy it.
         EXPECT_EQ(WriteFile("C:\\App\\a.txt", "new", Disposition::kCreateNew),
                   kOk);
       }},
      {"files named in another case come back in their own",
       [](sim::SimMachine& m) {
         // Mixed case on purpose: the state after Undo must show these spellings and not those the
         // calls use.
         m.Files().PutFile("C:\\Data\\ReadMe.txt", "read me");
         m.Files().PutFile("C:\\Data\\Other.txt", "other");
         m.Files().PutFile("C:\\Data\\Sub\\x.txt", "x");
         m.Files().PutFile("C:\\Src\\new.txt", "new");
       },
       [] {
         EXPECT_EQ(Fs().RemoveFile("C:\\DATA\\README.TXT"), kOk);
         EXPECT_EQ(
             Fs().CopyFileTo("C:\\Src\\new.txt", "c:\\data\\OTHER.TXT", false),
             kOk);
         EXPECT_EQ(Fs().RemoveFile("C:\\data\\sub\\X.TXT"), kOk);
         // The folder is removed under a spelling of its own too, so Undo cannot remake it as
         // "SUB" from the path of the call.
         EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\DATA\\SUB"), kOk);
       }},
      {"files and a folder with a replaced file moved",
       [](sim::SimMachine& m) {
         m.Files().PutFile("C:\\App\\a.txt", "a");
         m.Files().PutFile("C:\\App\\Sub\\b.txt", "b");
         m.Files().PutFile("C:\\Src\\b.txt", "new b");
       },
       [] {
         // Comes before the move of the folder, so the original of b.txt is on record under a path
         // that the move then makes out of date.
         EXPECT_EQ(
             Fs().CopyFileTo("C:\\Src\\b.txt", "C:\\App\\Sub\\b.txt", false),
             kOk);
         EXPECT_EQ(Fs().MoveFileTo("C:\\App\\a.txt", "C:\\App\\a.bak"), kOk);
         // From here the replaced file is C:\App\Moved\b.txt. Undo must bring the folder back
         // before it handles the older copy into C:\App\Sub.
         EXPECT_EQ(Fs().MoveFileTo("C:\\App\\Sub", "C:\\App\\Moved"), kOk);
         EXPECT_EQ(WriteFile("C:\\App\\Moved\\b.txt", "written again"), kOk);
         // Takes the name the move has freed. Undo has to remove this folder and its file first,
         // or the moved one could not return to its place.
         EXPECT_EQ(Fs().MakeDirectory("C:\\App\\Sub"), kOk);
         EXPECT_EQ(WriteFile("C:\\App\\Sub\\b.txt", "in the new folder"), kOk);
       }},
      {"a folder emptied through a search after a file in it was replaced",
       [](sim::SimMachine& m) {
         for (const char* name : {"a.dat", "b.dat", "c.dat"})
           m.Files().PutFile(std::string("C:\\Pkg\\") + name, name);
         m.Files().PutFile("C:\\Src\\b.dat", "new b");
       },
       [] {
         // Replacing b.dat first means that a backup exists before the search begins.
         EXPECT_EQ(Fs().CopyFileTo("C:\\Src\\b.dat", "C:\\Pkg\\b.dat", false),
                   kOk);
         // Files are deleted while the search is still open, and each deletion is recorded. If the
         // search returned a backup, this loop would delete the very content that Undo needs.
         DeleteFilesFound("C:\\Pkg\\");
         EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\Pkg"), kOk);
       }},
      {"files written through paths relative to the current folder",
       [](sim::SimMachine& m) { m.Files().PutFile("C:\\App\\old.txt", "old"); },
       [] {
         EXPECT_EQ(Fs().ChangeDirectory("C:\\App"), kOk);
         EXPECT_EQ(WriteFile("rel.txt", "relative"), kOk);
         EXPECT_EQ(Fs().RemoveFile("old.txt"), kOk);
         EXPECT_EQ(Fs().MakeDirectory("Sub"), kOk);
         // Leaves C:\App before Undo or Commit runs. The recorded steps must therefore hold full
         // paths: "rel.txt" would by now mean C:\rel.txt.
         EXPECT_EQ(Fs().ChangeDirectory("C:\\"), kOk);
       }},
      // Katakana "so" (0x83 0x5C) ends in the byte of '\\' in code page 932.
      {"a folder named with a second byte 0x5C emptied, removed and made",
       [](sim::SimMachine& m) {
         // Set before the first path is used, so that every path below is read in this code page.
         m.SetAnsiCodePage(932);
         m.Files().PutFile("C:\\\x83\x5C\\a.txt", "a");
         m.Files().PutFile("C:\\\x83\x5C\\b.txt", "b");
       },
       [] {
         // The path ends its folder name with the bytes 83 5C and then has a real separator, 5C.
         // Code that looked for backslashes byte by byte would cut the name in two.
         EXPECT_EQ(WriteFile("C:\\\x83\x5C\\a.txt", "new a"), kOk);
         EXPECT_EQ(Fs().RemoveFile("C:\\\x83\x5C\\a.txt"), kOk);
         EXPECT_EQ(Fs().RemoveFile("C:\\\x83\x5C\\b.txt"), kOk);
         EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\\x83\x5C"), kOk);
         // The same name is made anew after its removal, so Undo first removes this folder and
         // then brings back the old one with a.txt and b.txt.
         EXPECT_EQ(Fs().MakeDirectory("C:\\\x83\x5C"), kOk);
         EXPECT_EQ(WriteFile("C:\\\x83\x5C\\c.txt", "c"), kOk);
       }},
      {"values overwritten and added under an existing key",
       [](sim::SimMachine& m) {
         m.Reg().PutString(kHkeyLocalMachine, "SOFTWARE\\Halvorn", "version",
                           "1.0");
         m.Reg().PutDword(kHkeyLocalMachine, "SOFTWARE\\Halvorn", "build", 7);
       },
       [] {
         EXPECT_EQ(SetString(kHkeyLocalMachine, "SOFTWARE\\Halvorn", "version",
                             "1.1"),
                   kOk);
         // Value names ignore case, so this overwrites "build" and adds nothing: Undo must give
         // back the number 7 under the old name.
         EXPECT_EQ(SetDword(kHkeyLocalMachine, "SOFTWARE\\Halvorn", "BUILD", 8),
                   kOk);
         EXPECT_EQ(SetString(kHkeyLocalMachine, "SOFTWARE\\Halvorn", "path",
                             "C:\\App"),
                   kOk);
         // The empty name sets the key's default value, which did not exist before, so Undo has to
         // remove it.
         EXPECT_EQ(
             SetString(kHkeyLocalMachine, "SOFTWARE\\Halvorn", "", "dflt"),
             kOk);
       }},
      {"values in nested new keys, through handles below handles",
       [](sim::SimMachine& m) {
         // Only the top key exists, so the first CreateKey below makes two levels in one call, and
         // Undo must remove both.
         m.Reg().PutKey(kHkeyLocalMachine, "SOFTWARE");
       },
       [] {
         platform::RegKey app = 0;
         ASSERT_EQ(platform::Reg().CreateKey(kHkeyLocalMachine,
                                             "SOFTWARE\\Halvorn\\Veltane",
                                             platform::kKeyAllAccess, &app),
                   kOk);
         platform::RegKey deep = 0;
         // The path is relative to a handle and has a doubled and a trailing separator. It still
         // means Settings and, below it, Window.
         ASSERT_EQ(platform::Reg().CreateKey(app, "Settings\\\\Window\\",
                                             platform::kKeyAllAccess, &deep),
                   kOk);
         EXPECT_EQ(platform::Reg().SetValue(deep, "left", platform::kRegBinary,
                                            "\x01\x02", 2),
                   kOk);
         // A null pointer with size 0 stores a value without data, which is not the same as no
         // value.
         EXPECT_EQ(platform::Reg().SetValue(app, "empty", platform::kRegSz,
                                            nullptr, 0),
                   kOk);
         // Both handles are closed before Undo runs, so the record cannot count on them to reach
         // the keys.
         platform::Reg().CloseKey(deep);
         platform::Reg().CloseKey(app);
         EXPECT_EQ(SetString(kHkeyCurrentUser, "Software\\Halvorn\\Veltane",
                             "user", "me"),
                   kOk);
       }},
      {"a value overwritten twice, others deleted and set again",
       [](sim::SimMachine& m) {
         m.Reg().PutString(kHkeyCurrentUser, "Software\\H", "a", "1");
         // Another string type than its neighbours, so Undo must restore the type along with the
         // text.
         m.Reg().PutString(kHkeyCurrentUser, "Software\\H", "b", "2",
                           platform::kRegExpandSz);
         m.Reg().PutString(kHkeyCurrentUser, "Software\\H", "c", "3");
       },
       [] {
         EXPECT_EQ(SetString(kHkeyCurrentUser, "Software\\H", "a", "10"), kOk);
         // The second change finds "10", but Undo must go back to "1".
         EXPECT_EQ(SetString(kHkeyCurrentUser, "Software\\H", "a", "100"), kOk);
         EXPECT_EQ(RemoveValue(kHkeyCurrentUser, "Software\\H", "b"), kOk);
         EXPECT_EQ(RemoveValue(kHkeyCurrentUser, "Software\\H", "c"), kOk);
         // The value returns as a number where a string "3" stood. Restoring only the data and not
         // the type would leave it wrong.
         EXPECT_EQ(SetDword(kHkeyCurrentUser, "Software\\H", "c", 3), kOk);
       }},
      {"a shortcut made, another replaced",
       [](sim::SimMachine& m) {
         // The content is plain text and no real shortcut, so Undo can only pass by giving back
         // the file's bytes.
         m.Files().PutFile("C:\\Menu\\Old.lnk", "an older shortcut");
       },
       [] {
         EXPECT_EQ(SaveLink("C:\\Menu\\New.lnk", "C:\\App\\new.exe"), 0);
         EXPECT_EQ(SaveLink("C:\\Menu\\Old.lnk", "C:\\App\\old.exe"), 0);
         // Replaces a shortcut that this sequence itself saved, so two older contents lie behind
         // it.
         EXPECT_EQ(SaveLink("C:\\Menu\\Old.lnk", "C:\\App\\newer.exe"), 0);
       }},
  };
  return sequences;
}

// Runs each row on its own bench. Besides the state it checks that no line reports a failure, that
// a second Undo finds nothing, and that the journal leaves no file open.
TEST(JournalSequences, UndoGivesBackTheMachineBefore) {
  for (const Sequence& sequence : Sequences()) {
    SCOPED_TRACE(sequence.what);
    TBench bench;
    sequence.seed(bench.machine);
    // Taken after the seeding, which is not part of what Undo takes back.
    const std::vector<std::string> before = FullState(bench.machine);
    sequence.run();
    const std::vector<std::string> undone = bench.Undo();
    EXPECT_EQ(FullState(bench.machine), before)
        << Differences(FullState(bench.machine), before);
    EXPECT_FALSE(undone.empty());
    for (const std::string& line : undone)
      EXPECT_EQ(line.find("could not"), std::string::npos) << line;
    // The record is empty now.
    EXPECT_TRUE(bench.Undo().empty());
    EXPECT_EQ(bench.machine.Files().OpenFileCount(), 0u);
  }
}

// Runs each row twice, first on a machine without the journal to learn the expected state. A
// forgotten backup shows up as a difference between the two.
TEST(JournalSequences, CommitLeavesWhatTheSequenceLeavesWithoutTheJournal) {
  for (const Sequence& sequence : Sequences()) {
    SCOPED_TRACE(sequence.what);
    // Declared outside the block, so the state outlives the bench it was read from.
    std::vector<std::string> expected;
    {
      TBench plain(/*journaled=*/false);
      sequence.seed(plain.machine);
      sequence.run();
      expected = FullState(plain.machine);
    }
    TBench bench;
    sequence.seed(bench.machine);
    sequence.run();
    std::vector<std::string> notes;
    bench.journal.Commit(&notes);
    EXPECT_EQ(FullState(bench.machine), expected)
        << Differences(FullState(bench.machine), expected);
    // Nothing is locked in these sequences, so every backup can be deleted and there is nothing to
    // note.
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(bench.Undo().empty());
  }
}

}  // namespace
}  // namespace journal_test
