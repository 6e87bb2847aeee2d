// Calls that fail through the journal: refused calls give the inner
// platform's error and leave neither a step nor a backup; calls struck by a
// fault are undone whatever they left; a folder removal that fails keeps
// the backups inside; the journal's own refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "JournalTestKit.h"
#include "platform/sim/SimFaultSweep.h"

namespace journal_test {
namespace {

using platform::Disposition;
using platform::kHkeyLocalMachine;
constexpr platform::WinError kOk = platform::kErrSuccess;

platform::FileSystem& Fs() { return platform::Files(); }

// A call as the tests make it: its error code, or a shortcut's HRESULT.
using Call = std::function<std::uint32_t()>;

struct FailingCall {
  const char* what;
  Call call;
};

std::uint32_t OpenAndClose(const std::string& path, std::uint32_t access,
                           Disposition disposition) {
  platform::FileHandle file = platform::kInvalidFile;
  const platform::WinError error =
      Fs().Open(path, access, platform::kShareNone, disposition, &file);
  if (error == kOk) Fs().Close(file);
  return error;
}

// Files the refusals work on: a plain, a read-only, a hidden and a locked
// one, a folder, a source to copy, a shortcut, a key with a value.
void SeedFiles(sim::SimMachine& m) {
  m.Files().PutFile("C:\\App\\plain.dll", "plain");
  m.Files().PutFile("C:\\App\\ro.dll", "ro", platform::kAttrReadOnly);
  m.Files().PutFile("C:\\App\\hidden.dll", "hidden", platform::kAttrHidden);
  m.Files().PutFile("C:\\App\\locked.dll", "locked");
  m.Files().LockFile("C:\\App\\locked.dll");
  m.Files().PutFile("C:\\App\\Menu\\locked.lnk", "link");
  m.Files().LockFile("C:\\App\\Menu\\locked.lnk");
  m.Files().PutFolder("C:\\App\\Sub");
  m.Files().PutFile("C:\\App\\Full\\x.txt", "x");
  m.Files().PutFile("C:\\Src\\new.dll", "new");
  m.Reg().PutString(kHkeyLocalMachine, "SOFTWARE\\H", "v", "1");
  m.Reg().DenyWrites(kHkeyLocalMachine, "SOFTWARE\\Locked");
}

TEST(JournalFailures, RefusedCallsGiveTheirErrorAndLeaveNothing) {
  const auto kWrite = platform::kAccessWrite;
  const FailingCall calls[] = {
      {"copy onto a locked file",
       [] {
         return Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\locked.dll",
                                false);
       }},
      {"copy onto a read-only file",
       [] {
         return Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\ro.dll", false);
       }},
      {"copy onto a hidden file",
       [] {
         return Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\hidden.dll",
                                false);
       }},
      {"copy from a missing file onto an existing one",
       [] {
         return Fs().CopyFileTo("C:\\Src\\none.dll", "C:\\App\\plain.dll",
                                false);
       }},
      {"copy onto a folder from a missing file",
       [] {
         return Fs().CopyFileTo("C:\\Src\\none.dll", "C:\\App\\Sub", false);
       }},
      {"copy that may not overwrite",
       [] {
         return Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\plain.dll", true);
       }},
      {"copy into a missing folder",
       [] {
         return Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\No\\new.dll", false);
       }},
      {"open a locked file for writing",
       [=] {
         return OpenAndClose("C:\\App\\locked.dll", kWrite,
                             Disposition::kOpenExisting);
       }},
      {"truncate a hidden file",
       [=] {
         return OpenAndClose("C:\\App\\hidden.dll", kWrite,
                             Disposition::kCreateAlways);
       }},
      {"create a file that exists",
       [=] {
         return OpenAndClose("C:\\App\\plain.dll", kWrite,
                             Disposition::kCreateNew);
       }},
      {"open a missing file for writing",
       [=] {
         return OpenAndClose("C:\\App\\none.dll", kWrite,
                             Disposition::kOpenExisting);
       }},
      {"delete a locked file",
       [] { return Fs().RemoveFile("C:\\App\\locked.dll"); }},
      {"delete a read-only file",
       [] { return Fs().RemoveFile("C:\\App\\ro.dll"); }},
      {"delete a folder as a file",
       [] { return Fs().RemoveFile("C:\\App\\Sub"); }},
      {"delete a missing file",
       [] { return Fs().RemoveFile("C:\\App\\none.dll"); }},
      {"attributes of a missing file",
       [] {
         return Fs().SetAttributes("C:\\App\\none.dll", platform::kAttrHidden);
       }},
      {"make a folder that exists",
       [] { return Fs().MakeDirectory("C:\\App\\Sub"); }},
      {"remove a folder that holds a file",
       [] { return Fs().RemoveDirectoryAt("C:\\App\\Full"); }},
      {"remove a file as a folder",
       [] { return Fs().RemoveDirectoryAt("C:\\App\\plain.dll"); }},
      {"move onto a file that exists",
       [] { return Fs().MoveFileTo("C:\\App\\plain.dll", "C:\\App\\ro.dll"); }},
      {"save a shortcut onto a locked file",
       [] {
         return static_cast<std::uint32_t>(
             SaveLink("C:\\App\\Menu\\locked.lnk", "C:\\App\\a.exe"));
       }},
      {"set a value through a key opened for reading",
       [] {
         platform::RegKey key = 0;
         EXPECT_EQ(platform::Reg().OpenKey(kHkeyLocalMachine, "SOFTWARE\\H",
                                           platform::kKeyRead, &key),
                   kOk);
         const platform::WinError error =
             platform::Reg().SetValue(key, "v", platform::kRegSz, "2", 2);
         platform::Reg().CloseKey(key);
         return error;
       }},
      {"create a key where writes are denied",
       [] {
         return SetString(kHkeyLocalMachine, "SOFTWARE\\Locked\\New", "v", "1");
       }},
      {"delete a missing value",
       [] { return RemoveValue(kHkeyLocalMachine, "SOFTWARE\\H", "none"); }},
  };
  for (const FailingCall& c : calls) {
    SCOPED_TRACE(c.what);
    std::uint32_t expected = 0;
    {
      TBench plain(/*journaled=*/false);
      SeedFiles(plain.machine);
      expected = c.call();
    }
    EXPECT_NE(expected, 0u);
    TBench bench;
    SeedFiles(bench.machine);
    const std::vector<std::string> before = FullState(bench.machine);
    EXPECT_EQ(c.call(), expected);
    EXPECT_EQ(FullState(bench.machine), before)
        << Differences(FullState(bench.machine), before);
    EXPECT_TRUE(bench.Undo().empty());
  }
}

// Where the journal refuses what Windows would do: the undo could not be
// kept.
TEST(JournalFailures, WhatCouldNotBeUndoneIsRefused) {
  TBench bench;
  bench.machine.Files().PutFile("C:\\Target\\f.txt", "target");
  bench.machine.Files().AddFolderLink("C:\\App\\Link", "C:\\Target");
  bench.machine.Reg().PutKey(kHkeyLocalMachine, "SOFTWARE\\H");
  platform::RegKey past = 0;
  ASSERT_EQ(bench.machine.Reg().OpenKey(kHkeyLocalMachine, "SOFTWARE\\H",
                                        platform::kKeyAllAccess, &past),
            kOk);
  const std::vector<std::string> before = FullState(bench.machine);

  EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\App\\Link"),
            platform::kErrAccessDenied);
  EXPECT_EQ(platform::Reg().SetValue(past, "v", platform::kRegSz, "1", 2),
            platform::kErrInvalidHandle);
  EXPECT_EQ(platform::Reg().DeleteValue(past, "v"),
            platform::kErrInvalidHandle);
  platform::RegKey created = 0;
  EXPECT_EQ(
      platform::Reg().CreateKey(past, "Sub", platform::kKeyAllAccess, &created),
      platform::kErrInvalidHandle);
  bench.machine.Reg().CloseKey(past);
  EXPECT_EQ(FullState(bench.machine), before);
  EXPECT_TRUE(bench.Undo().empty());
}

TEST(JournalFailures, CallsStruckByAFaultAreUndoneWhateverTheyLeft) {
  const sim::FaultKind kinds[] = {
      sim::FaultKind::kDiskFull, sim::FaultKind::kWriteRefused,
      sim::FaultKind::kFileLocked, sim::FaultKind::kKeyRefusesWrites};
  const struct {
    const char* what;
    Call call;
  } calls[] = {
      {"copy onto a file",
       [] {
         return Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\plain.dll",
                                false);
       }},
      {"copy to a new file",
       [] {
         return Fs().CopyFileTo("C:\\Src\\new.dll", "C:\\App\\new.dll", false);
       }},
      {"truncate a file",
       [] {
         return OpenAndClose("C:\\App\\plain.dll", platform::kAccessWrite,
                             Disposition::kCreateAlways);
       }},
      {"delete a file", [] { return Fs().RemoveFile("C:\\App\\plain.dll"); }},
      {"move a file",
       [] { return Fs().MoveFileTo("C:\\App\\plain.dll", "C:\\App\\p.old"); }},
      {"set attributes",
       [] {
         return Fs().SetAttributes("C:\\App\\plain.dll",
                                   platform::kAttrReadOnly);
       }},
      {"make a folder", [] { return Fs().MakeDirectory("C:\\App\\New"); }},
      {"remove a folder",
       [] { return Fs().RemoveDirectoryAt("C:\\App\\Sub"); }},
      {"replace a shortcut",
       [] {
         return static_cast<std::uint32_t>(
             SaveLink("C:\\App\\Menu\\app.lnk", "C:\\App\\a.exe"));
       }},
      {"overwrite a value",
       [] { return SetString(kHkeyLocalMachine, "SOFTWARE\\H", "v", "2"); }},
      {"make keys",
       [] {
         return SetString(kHkeyLocalMachine, "SOFTWARE\\H\\New\\Deeper", "v",
                          "2");
       }},
      {"delete a value",
       [] { return RemoveValue(kHkeyLocalMachine, "SOFTWARE\\H", "v"); }},
  };
  const auto seed = [](sim::SimMachine& m) {
    m.Files().PutFile("C:\\App\\plain.dll", "plain");
    m.Files().PutFile("C:\\App\\Menu\\app.lnk", "link");
    m.Files().PutFolder("C:\\App\\Sub");
    m.Files().PutFile("C:\\Src\\new.dll", "new");
    m.Reg().PutString(kHkeyLocalMachine, "SOFTWARE\\H", "v", "1");
  };
  int struck = 0;
  int changedAndUndone = 0;
  for (const auto& c : calls) {
    for (const sim::FaultKind kind : kinds) {
      struck += sim::SweepFault([&](int at) {
        TBench bench;
        seed(bench.machine);
        const std::vector<std::string> before = FullState(bench.machine);
        bench.machine.Faults().Arm(kind, at);
        const std::uint32_t error = c.call();
        bench.machine.Faults().Disarm();
        if (!bench.machine.Faults().Struck()) return false;
        SCOPED_TRACE(std::string(c.what) + ", " +
                     bench.machine.Faults().Describe());
        EXPECT_NE(error, 0u);
        // A call that failed without a change leaves no step and no
        // backup; one that changed the file anyway is undone.
        const bool untouched = FullState(bench.machine) == before;
        const std::vector<std::string> undone = bench.Undo();
        EXPECT_EQ(undone.empty(), untouched);
        if (!untouched) ++changedAndUndone;
        EXPECT_EQ(FullState(bench.machine), before)
            << Differences(FullState(bench.machine), before);
        return true;
      });
    }
  }
  EXPECT_GT(struck, 0);
  // The copy that fills the disk deletes its target.
  EXPECT_GT(changedAndUndone, 0);
}

TEST(JournalFailures, AFolderRemovalThatFailsKeepsItsBackupsInside) {
  for (const bool holdsMore : {true, false}) {
    SCOPED_TRACE(holdsMore ? "the folder holds another file"
                           : "a fault strikes the removal");
    sim::SweepFault([&](int at) {
      TBench bench;
      bench.machine.Files().PutFile("C:\\Old\\gone.txt", "gone");
      if (holdsMore) bench.machine.Files().PutFile("C:\\Old\\stays.txt", "s");
      const std::vector<std::string> before = FullState(bench.machine);
      EXPECT_EQ(Fs().RemoveFile("C:\\Old\\gone.txt"), kOk);
      const std::vector<std::string> deleted = FullState(bench.machine);
      if (!holdsMore)
        bench.machine.Faults().Arm(sim::FaultKind::kWriteRefused, at);
      const platform::WinError error = Fs().RemoveDirectoryAt("C:\\Old");
      bench.machine.Faults().Disarm();
      if (!holdsMore && !bench.machine.Faults().Struck()) return false;
      EXPECT_EQ(error, holdsMore ? platform::kErrDirNotEmpty
                                 : platform::kErrAccessDenied);
      EXPECT_EQ(FullState(bench.machine), deleted)
          << Differences(FullState(bench.machine), deleted);
      EXPECT_EQ(bench.Undo(),
                std::vector<std::string>{"put back C:\\Old\\gone.txt"});
      EXPECT_EQ(FullState(bench.machine), before);
      return !holdsMore;
    });
  }
}

}  // namespace
}  // namespace journal_test
