// The fault plan of the fault sweeps: each kind strikes exactly the n-th
// operation it applies to, with the error Windows would give, and only once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/SimTestFixture.h"

namespace {

using platform::WinError;
using sim::FaultKind;

// Checks the simulated machine's fault plan by arming one fault kind at a time and running real
// platform calls against it. The first test holds a table with one operation per kind and runs
// each three times with the fault armed for the second run, so the results must be success, the
// kind's error, then success. The second test arms a fault for the very next matching operation
// and shows that calls of other sorts pass without moving the counter. The operations share the
// fixture's machine, so each one closes what it opens, and the handle counts are checked at the
// end.
class SimFaultsTest : public sim::SimTest {
 protected:
  // ASSERT_* cannot be used in a function that returns a value, so a failed open is only recorded
  // and the test goes on with whatever handle it has, which starts as kInvalidFile.
  platform::FileHandle OpenFile(std::uint32_t access,
                                platform::Disposition disposition) {
    platform::FileHandle handle = platform::kInvalidFile;
    EXPECT_EQ(platform::Files().Open("C:\\f.txt", access, platform::kShareRead,
                                     disposition, &handle),
              platform::kErrSuccess);
    return handle;
  }
};

TEST_F(SimFaultsTest, EachKindStrikesItsSecondOperationOnce) {
  files().PutFile("C:\\f.txt", "data");
  files().PutFile("C:\\WINDOWS\\p.exe", "MZ");
  struct Case {
    FaultKind kind;
    WinError error;  // what the struck operation gives
    std::function<WinError()> operation;
  } cases[] = {
      {FaultKind::kDiskFull, platform::kErrDiskFull,
       [&] {
         // The open and the close must not count for this kind: three runs have to leave Seen() at
         // 3.
         const platform::FileHandle handle = OpenFile(
             platform::kAccessWrite, platform::Disposition::kOpenExisting);
         // Starts non-zero so that the check for 0 below proves the failed write reset it.
         std::uint32_t done = 7;
         const WinError error = platform::Files().Write(handle, "x", 1, &done);
         platform::Files().Close(handle);
         if (error != platform::kErrSuccess) {
           EXPECT_EQ(done, 0u);
         }
         return error;
       }},
      {FaultKind::kWriteRefused, platform::kErrAccessDenied,
       [] {
         // Passing false allows an existing target, which the third run needs because the first
         // already made g.txt.
         return platform::Files().CopyFileTo("C:\\f.txt", "C:\\g.txt", false);
       }},
      {FaultKind::kFileLocked, platform::kErrSharingViolation,
       [&] {
         platform::FileHandle handle = platform::kInvalidFile;
         const WinError error = platform::Files().Open(
             "C:\\f.txt", platform::kAccessRead, platform::kShareRead,
             platform::Disposition::kOpenExisting, &handle);
         if (error == platform::kErrSuccess) platform::Files().Close(handle);
         return error;
       }},
      {FaultKind::kReadFails, sim::kErrReadFault,
       [&] {
         // Each run opens the file afresh, so every read starts at the beginning and has data to
         // return.
         const platform::FileHandle handle = OpenFile(
             platform::kAccessRead, platform::Disposition::kOpenExisting);
         char buffer[4];
         std::uint32_t done = 0;
         const WinError error =
             platform::Files().Read(handle, buffer, 4, &done);
         platform::Files().Close(handle);
         return error;
       }},
      {FaultKind::kKeyRefusesWrites, platform::kErrAccessDenied,
       [] {
         // The first run creates the key and the third finds it there; CreateKey has to succeed
         // both ways.
         platform::RegKey key = 0;
         const WinError error = platform::Reg().CreateKey(
             platform::kHkeyCurrentUser, "Software\\X", platform::kKeyAllAccess,
             &key);
         if (error == platform::kErrSuccess) platform::Reg().CloseKey(key);
         return error;
       }},
      {FaultKind::kProcessFails, platform::kErrFileNotFound,
       [] {
         return platform::Shl().CreateProcessWithCommandLine(
             "C:\\WINDOWS\\p.exe", 1, 0, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sim::FaultName(c.kind));
    // Arming also restarts the plan: from the second case on, Struck() must be false again and
    // Seen() must count from 0, although the case before left them at true and 3.
    machine.Faults().Arm(c.kind, 2);
    EXPECT_EQ(c.operation(), platform::kErrSuccess);
    EXPECT_FALSE(machine.Faults().Struck());
    EXPECT_EQ(c.operation(), c.error);
    EXPECT_TRUE(machine.Faults().Struck());
    EXPECT_FALSE(machine.Faults().StruckAt().empty());
    // The fault does not repeat, but the operation is still counted, which takes Seen() from 2 to
    // 3.
    EXPECT_EQ(c.operation(), platform::kErrSuccess);
    EXPECT_EQ(machine.Faults().Seen(), 3);
  }
  machine.Faults().Disarm();
  // A struck open or key creation must not leave a handle behind either.
  EXPECT_EQ(files().OpenFileCount(), 0u);
  EXPECT_EQ(reg().OpenKeyCount(), 0u);
}

TEST_F(SimFaultsTest, OtherKindsAndReadsDoNotCount) {
  files().PutFile("C:\\f.txt", "data");
  // With 1, the first operation that counts is struck, so a wrongly counted open below would fail
  // at once.
  machine.Faults().Arm(FaultKind::kWriteRefused, 1);
  // Reading opens and registry writes are not write-refused operations.
  const platform::FileHandle handle =
      OpenFile(platform::kAccessRead, platform::Disposition::kOpenExisting);
  platform::Files().Close(handle);
  reg().PutKey(platform::kHkeyCurrentUser, "Software");
  EXPECT_EQ(machine.Faults().Seen(), 0);
  // The delete is the first operation that counts, so it takes the fault, and the file must
  // survive it.
  EXPECT_EQ(platform::Files().RemoveFile("C:\\f.txt"),
            platform::kErrAccessDenied);
  EXPECT_TRUE(files().FileExists("C:\\f.txt"));
}

}  // namespace
