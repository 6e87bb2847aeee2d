// The simulated file system beyond the shared contract: the refusals real
// Windows makes (which Wine, running as root, does not), folder links,
// injected faults and the test-facing API that other modules' tests use.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/SimTestFixture.h"

namespace {

using platform::Disposition;
using platform::FileHandle;
using platform::WinError;

// Runs the simulated file system through the platform's file calls and checks the outcome both by
// their error codes and through the fixture's inspection helpers. Tests usually seed files or
// faults with files(), act through Fs(), then look at content, paths, times or handle counts. The
// clock, the code page and the drives belong to the machine and are set before the calls that
// depend on them. Several tests collect results in a table first and compare them in a loop
// afterwards, so the operations have all run, in table order, before the first comparison.
platform::FileSystem& Fs() { return platform::Files(); }

class SimFilesTest : public sim::SimTest {
 protected:
  // Gives only the error of an open. A handle that was obtained is closed at once, so that it
  // cannot cause sharing conflicts in later steps. The default share mode lets nobody else have
  // the file open.
  WinError OpenError(const std::string& path, std::uint32_t access,
                     Disposition disposition,
                     std::uint32_t share = platform::kShareNone) {
    FileHandle file = platform::kInvalidFile;
    const WinError error = Fs().Open(path, access, share, disposition, &file);
    if (error == platform::kErrSuccess) Fs().Close(file);
    return error;
  }
};

// Code page 932: "di" (0x83 0x61) and "a" (0x83 0x41) are two katakana, so
// two files, which "?" finds whole; in 1252 they are one name in two cases.
TEST_F(SimFilesTest, DoubleByteNamesKeepTheirSecondBytes) {
  // Must come before the seeding: under 1252 the second PutFile would name the same file as the
  // first.
  machine.SetAnsiCodePage(932);
  files().PutFile("C:\\d\\\x83\x61", "di");
  files().PutFile("C:\\d\\\x83\x41", "a");
  EXPECT_EQ(files().FileContent("C:\\d\\\x83\x61"), "di");
  EXPECT_EQ(files().FileContent("C:\\d\\\x83\x41"), "a");
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData found;
  // "?" stands for one character, here two bytes. Matched byte by byte, it would find neither
  // name.
  ASSERT_EQ(Fs().FindFirst("C:\\d\\?", &find, &found), platform::kErrSuccess);
  std::vector<std::string> names = {found.name};
  while (Fs().FindNext(find, &found) == platform::kErrSuccess)
    names.push_back(found.name);
  Fs().FindClose(find);
  // The test does not depend on the order of the listing; sorted by bytes, 0x41 comes before 0x61.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"\x83\x41", "\x83\x61"}));
}

TEST_F(SimFilesTest, ProtectedTargetsAreRefusedAsOnWindows) {
  files().PutFile("C:\\p\\ro.txt", "r", platform::kAttrReadOnly);
  files().PutFile("C:\\p\\hidden.txt", "h", platform::kAttrHidden);
  files().PutFile("C:\\p\\system.txt", "s", platform::kAttrSystem);
  files().PutFile("C:\\p\\src.txt", "new");
  files().PutFolder("C:\\p\\rodir");
  ASSERT_EQ(Fs().SetAttributes("C:\\p\\rodir", platform::kAttrReadOnly),
            platform::kErrSuccess);
  const auto kWrite = platform::kAccessWrite;
  // The initialisers run from top to bottom on the same files, so a call that wrongly succeeded
  // could also change what later rows see.
  struct Case {
    const char* what;
    WinError got;
  } cases[] = {
      {"open read-only for writing",
       OpenError("C:\\p\\ro.txt", kWrite, Disposition::kOpenExisting)},
      {"create-always over read-only",
       OpenError("C:\\p\\ro.txt", kWrite, Disposition::kCreateAlways)},
      {"create-always over hidden",
       OpenError("C:\\p\\hidden.txt", kWrite, Disposition::kCreateAlways)},
      {"create-always over system",
       OpenError("C:\\p\\system.txt", kWrite, Disposition::kCreateAlways)},
      {"copy over read-only",
       Fs().CopyFileTo("C:\\p\\src.txt", "C:\\p\\ro.txt", false)},
      {"copy over hidden",
       Fs().CopyFileTo("C:\\p\\src.txt", "C:\\p\\hidden.txt", false)},
      {"remove read-only folder", Fs().RemoveDirectoryAt("C:\\p\\rodir")},
      {"remove a drive root", Fs().RemoveDirectoryAt("C:\\")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, platform::kErrAccessDenied) << c.what;
  // The refusal has to come before any truncation: neither create-always nor the copy may have
  // emptied the file.
  EXPECT_EQ(files().FileContent("C:\\p\\ro.txt"), "r");
  EXPECT_EQ(files().FileContent("C:\\p\\hidden.txt"), "h");
  // Hidden files still open for writing without truncation.
  EXPECT_EQ(OpenError("C:\\p\\hidden.txt", kWrite, Disposition::kOpenExisting),
            platform::kErrSuccess);

  // A time stamp needs write access to the handle.
  FileHandle reader = platform::kInvalidFile;
  // The file itself is writable, so the refusal below can only come from the access the handle was
  // opened with.
  ASSERT_EQ(
      Fs().Open("C:\\p\\src.txt", platform::kAccessRead, platform::kShareRead,
                Disposition::kOpenExisting, &reader),
      platform::kErrSuccess);
  EXPECT_EQ(Fs().SetLastWriteTime(reader, 1), platform::kErrAccessDenied);
  Fs().Close(reader);
}

TEST_F(SimFilesTest, FolderLinksAreListedAsLinksAndRemovedAlone) {
  files().PutFile("C:\\target\\inside.txt", "t");
  files().AddFolderLink("C:\\tree\\link", "C:\\target");
  // The target is never created; the link is still listed, but nothing can be reached through it.
  files().AddFolderLink("C:\\tree\\dangling", "C:\\nowhere");

  // These are the link's own attributes. Code that walks a tree can tell a link from a real folder
  // by the reparse bit and avoid descending into it.
  const std::uint32_t linkAttributes =
      platform::kAttrDirectory | platform::kAttrReparsePoint;
  EXPECT_EQ(Fs().GetAttributes("C:\\tree\\link"), linkAttributes);
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData data;
  // The pattern matches "link" but not "dangling", so the first result is the only one needed.
  ASSERT_EQ(Fs().FindFirst("C:\\tree\\l*", &find, &data),
            platform::kErrSuccess);
  Fs().FindClose(find);
  EXPECT_EQ(data.name, "link");
  EXPECT_EQ(data.attributes, linkAttributes);

  // Paths through the link reach the target's entries.
  ASSERT_EQ(Fs().FindFirst("C:\\tree\\link\\*.txt", &find, &data),
            platform::kErrSuccess);
  Fs().FindClose(find);
  EXPECT_EQ(data.name, "inside.txt");
  EXPECT_EQ(files().FileContent("C:\\tree\\link\\inside.txt"), "t");
  EXPECT_EQ(Fs().FindFirst("C:\\tree\\dangling\\*", &find, &data),
            platform::kErrPathNotFound);
  EXPECT_EQ(
      files().PathsUnder("C:\\tree"),
      (std::vector<std::string>{"dangling\\", "link\\"}));  // never entered

  // Removing the link leaves the target and its files alone, even though
  // the link looks non-empty through its target.
  EXPECT_EQ(Fs().RemoveDirectoryAt("C:\\tree\\link"), platform::kErrSuccess);
  EXPECT_FALSE(files().FolderExists("C:\\tree\\link"));
  EXPECT_EQ(files().FileContent("C:\\target\\inside.txt"), "t");
  // A folder link counts as a directory, so deleting it as a file is refused even when its target
  // is missing.
  EXPECT_EQ(Fs().RemoveFile("C:\\tree\\dangling"), platform::kErrAccessDenied);
}

TEST_F(SimFilesTest, DiskFullCutsWritesAndCopies) {
  files().PutFile("C:\\big.bin", std::string(100, 'b'));
  // Six more bytes fit. The first write takes 4 of them, and the second can store only 2 of its 4,
  // so it reports both an error and a partial count.
  files().SetDiskFullAfter(6);
  FileHandle file = platform::kInvalidFile;
  ASSERT_EQ(Fs().Open("C:\\out.bin", platform::kAccessWrite,
                      platform::kShareNone, Disposition::kCreateAlways, &file),
            platform::kErrSuccess);
  std::uint32_t done = 0;
  EXPECT_EQ(Fs().Write(file, "1234", 4, &done), platform::kErrSuccess);
  EXPECT_EQ(done, 4u);
  EXPECT_EQ(Fs().Write(file, "5678", 4, &done), platform::kErrDiskFull);
  EXPECT_EQ(done, 2u);
  // Nothing fits any more: not even the gap before a write past the end.
  ASSERT_EQ(Fs().Seek(file, 10, platform::SeekOrigin::kBegin, nullptr),
            platform::kErrSuccess);
  // The file ends at 6 and the position is 10, so this write would first need 4 filler bytes. It
  // must fail without storing any, which the content check below confirms.
  EXPECT_EQ(Fs().Write(file, "9", 1, &done), platform::kErrDiskFull);
  EXPECT_EQ(done, 0u);
  Fs().Close(file);
  EXPECT_EQ(files().FileContent("C:\\out.bin"), "123456");

  files().PutFile("C:\\old.bin", "previous");
  // The old content is lost as well: a copy that fails midway leaves neither "previous" nor a
  // fragment.
  EXPECT_EQ(Fs().CopyFileTo("C:\\big.bin", "C:\\old.bin", false),
            platform::kErrDiskFull);
  EXPECT_FALSE(
      files().FileExists("C:\\old.bin"));  // the partial copy is deleted
  files().ClearDiskFull();
  EXPECT_EQ(Fs().CopyFileTo("C:\\big.bin", "C:\\copy.bin", false),
            platform::kErrSuccess);
  // 4 + 2 bytes from the writes and 100 from the last copy. Seeding with PutFile is not counted,
  // the failed copy added nothing, and ClearDiskFull does not reset the total.
  EXPECT_EQ(files().BytesWritten(), 106u);
}

TEST_F(SimFilesTest, InjectedFolderReadAndLockFaults) {
  // The fault is tied to the path, not to an existing folder: even the parent is only made on the
  // next line.
  files().FailMakeDirectory("c:\\TEMP\\pkg");  // any case, any form
  files().PutFolder("C:\\Temp");
  EXPECT_EQ(Fs().MakeDirectory("C:\\Temp\\Pkg\\"), platform::kErrAccessDenied);
  // A sibling in the same parent is not affected.
  EXPECT_EQ(Fs().MakeDirectory("C:\\Temp\\Other"), platform::kErrSuccess);

  files().PutFile("C:\\data.bin", "abc");
  // Only reading fails, with exactly the code given here; the open below still has to succeed.
  files().FailReads("C:\\data.bin", 23);  // ERROR_CRC
  FileHandle file = platform::kInvalidFile;
  ASSERT_EQ(Fs().Open("C:\\data.bin", platform::kAccessRead,
                      platform::kShareRead, Disposition::kOpenExisting, &file),
            platform::kErrSuccess);
  char buffer[4];
  std::uint32_t done = 0;
  EXPECT_EQ(Fs().Read(file, buffer, 3, &done), 23u);
  Fs().Close(file);

  files().PutFile("C:\\locked.exe", "x");
  files().LockFile("C:\\locked.exe");
  // A lock acts like another process holding the file without sharing: generous share flags on the
  // open do not help, and a copy is refused whether the file is its source or its target.
  struct Case {
    const char* what;
    WinError got;
  } cases[] = {
      {"open", OpenError("C:\\locked.exe", platform::kAccessRead,
                         Disposition::kOpenExisting,
                         platform::kShareRead | platform::kShareWrite)},
      {"delete", Fs().RemoveFile("C:\\locked.exe")},
      {"copy from", Fs().CopyFileTo("C:\\locked.exe", "C:\\copy.exe", false)},
      {"copy over", Fs().CopyFileTo("C:\\data.bin", "C:\\locked.exe", false)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, platform::kErrSharingViolation) << c.what;
  files().UnlockFile("C:\\locked.exe");
  // This also shows that the refused delete and copy left the file in place.
  EXPECT_EQ(Fs().RemoveFile("C:\\locked.exe"), platform::kErrSuccess);
}

TEST_F(SimFilesTest, WriteTimesFollowTheClockUnlessSetExplicitly) {
  // The file is created at 200 and written at 300 through the same handle, so the expected 300
  // proves that the write, not the creation, set the time. It is visible before the handle is
  // closed.
  machine.SetClock(200);
  FileHandle file = platform::kInvalidFile;
  ASSERT_EQ(Fs().Open("C:\\t.txt", platform::kAccessWrite, platform::kShareNone,
                      Disposition::kCreateNew, &file),
            platform::kErrSuccess);
  std::uint32_t done = 0;
  machine.SetClock(300);
  Fs().Write(file, "a", 1, &done);
  EXPECT_EQ(files().FileTimeOf("C:\\t.txt"), 300u);
  // From here on the handle keeps 42: neither the write at 400 nor the close may replace it.
  ASSERT_EQ(Fs().SetLastWriteTime(file, 42), platform::kErrSuccess);
  machine.SetClock(400);
  Fs().Write(file, "b", 1, &done);  // an explicit stamp survives later writes
  Fs().Close(file);
  EXPECT_EQ(files().FileTimeOf("C:\\t.txt"), 42u);
}

TEST_F(SimFilesTest, DeleteWhileOpenNeedsDeleteSharing) {
  files().PutFile("C:\\f.txt", "abc");
  FileHandle file = platform::kInvalidFile;
  // kShareDelete is what allows the removal below while this handle is open; on Windows, a delete
  // without it ends in a sharing violation.
  ASSERT_EQ(Fs().Open("C:\\f.txt", platform::kAccessRead,
                      platform::kShareRead | platform::kShareDelete,
                      Disposition::kOpenExisting, &file),
            platform::kErrSuccess);
  EXPECT_EQ(Fs().RemoveFile("C:\\f.txt"), platform::kErrSuccess);
  // The open handle still reads the data.
  char buffer[3];
  // The buffer has no room for a NUL, so the string is built from the byte count.
  std::uint32_t done = 0;
  EXPECT_EQ(Fs().Read(file, buffer, 3, &done), platform::kErrSuccess);
  EXPECT_EQ(std::string(buffer, done), "abc");
  Fs().Close(file);
}

TEST_F(SimFilesTest, SeedingAndInspectionHelpers) {
  // The drive has to exist before anything is put on it. Its letter may be given in lower case;
  // paths still come back with "D:".
  machine.Files().AddDrive("d:");
  files().PutFile("D:\\Apps\\Veltane\\Res\\Skin.dat", "s");
  files().PutFolder("D:\\Apps\\Empty");
  // PutFile made the missing parent folders. Lookups ignore case and accept forward slashes, but
  // FileExists is false for a folder.
  EXPECT_TRUE(files().FolderExists("d:\\apps\\veltane\\RES"));
  EXPECT_TRUE(files().FileExists("D:/Apps/Veltane/Res/skin.DAT"));
  EXPECT_FALSE(files().FileExists("D:\\Apps\\Veltane\\Res"));
  // Paths are relative to the folder asked for, folders end in a backslash, and a parent comes
  // before its contents.
  EXPECT_EQ(files().PathsUnder("D:\\Apps"),
            (std::vector<std::string>{"Empty\\", "Veltane\\", "Veltane\\Res\\",
                                      "Veltane\\Res\\Skin.dat"}));
  // AllPaths gives full paths and includes system folders that this test did not seed.
  const std::vector<std::string> all = files().AllPaths();
  EXPECT_NE(std::find(all.begin(), all.end(), "C:\\WINDOWS\\system32\\"),
            all.end());
  EXPECT_NE(
      std::find(all.begin(), all.end(), "D:\\Apps\\Veltane\\Res\\Skin.dat"),
      all.end());

  WinError error = platform::kErrSuccess;
  // The attributes can only say that the call failed; the reason comes through the second
  // argument. No drive Q: was added, so the path is not found.
  EXPECT_EQ(Fs().GetAttributes("Q:\\x", &error), platform::kInvalidAttributes);
  EXPECT_EQ(error, platform::kErrPathNotFound);
  // The current directory applies to the helpers as well as to the platform calls, so the relative
  // names below resolve under D:\Apps.
  ASSERT_EQ(Fs().ChangeDirectory("D:\\Apps"), platform::kErrSuccess);
  EXPECT_TRUE(files().FileExists("Veltane\\Res\\Skin.dat"));
  EXPECT_TRUE(files().FolderExists("C:\\WINDOWS"));  // another drive, absolute

  // Handles are counted, so tests can see leaks.
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData data;
  ASSERT_EQ(Fs().FindFirst("*", &find, &data), platform::kErrSuccess);
  FileHandle file = platform::kInvalidFile;
  ASSERT_EQ(Fs().Open("Veltane\\Res\\Skin.dat", platform::kAccessRead,
                      platform::kShareRead, Disposition::kOpenExisting, &file),
            platform::kErrSuccess);
  // Searches and files are counted separately, so a leak shows which kind of handle was left open.
  EXPECT_EQ(files().OpenFindCount(), 1u);
  EXPECT_EQ(files().OpenFileCount(), 1u);
  Fs().FindClose(find);
  Fs().Close(file);
  EXPECT_EQ(files().OpenFindCount(), 0u);
  EXPECT_EQ(files().OpenFileCount(), 0u);
  // A closed handle stays invalid; closing it twice is reported, not ignored.
  EXPECT_EQ(Fs().Close(file), platform::kErrInvalidHandle);
}

}  // namespace
