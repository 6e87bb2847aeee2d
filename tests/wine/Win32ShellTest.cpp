// Tests of the Win32 backend's shell services that only a real shell can
// answer: the link object's file and the launch through the desktop shell's
// automation objects. Run under 32-bit Wine (with a display) by
// scripts/checks/10-wine-contract.sh.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/win32/Win32Platform.h"
#include "winrules/LittleEndian.h"

namespace {

using platform::FileHandle;
using platform::kErrSuccess;

// A scratch folder of its own for each test, emptied again afterwards.
class Win32ShellTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, so no test runs without the shell's automation set
  // up.
  void SetUp() override {
    platform::Install(&machine_);
    ASSERT_TRUE(machine_.Shl().InitializeOle());
    // The running test's name becomes the folder name, so files of one test can't be taken for
    // those of another.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::string("C:\\win32-backend-tests\\") + info->name();
    // The parent has to exist before the folder below it can be made. Both results are ignored, so
    // a folder left from an earlier run does not stop the test.
    machine_.Files().MakeDirectory("C:\\win32-backend-tests");
    machine_.Files().MakeDirectory(folder_);
  }
  // Files go first, because Windows removes only an empty folder. Only paths noted by Made are
  // deleted here; a test that creates something another way must remove it itself. The shared
  // parent folder stays.
  void TearDown() override {
    for (const std::string& name : made_) {
      machine_.Files().RemoveFile(name);
    }
    machine_.Files().RemoveDirectoryAt(folder_);
    machine_.Shl().UninitializeOle();
    platform::Install(nullptr);
  }

  // Notes the path before the file exists, so TearDown tries to delete it even when an assertion
  // ends the test early. The result is a copy, which later growth of made_ can't invalidate.
  std::string Made(const std::string& name) {
    made_.push_back(folder_ + "\\" + name);
    return made_.back();
  }

  // A file that can't be opened gives an empty vector, just like an empty file, so callers check
  // the size before they index. Reading stops at the first failed or zero-byte read: 5000 bytes
  // arrive as 4096, then 904, then 0.
  std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    FileHandle file = platform::kInvalidFile;
    if (machine_.Files().Open(path, platform::kAccessRead, platform::kShareRead,
                              platform::Disposition::kOpenExisting,
                              &file) != kErrSuccess) {
      return bytes;
    }
    std::uint8_t chunk[4096];
    std::uint32_t done = 0;
    while (machine_.Files().Read(file, chunk, sizeof(chunk), &done) ==
               kErrSuccess &&
           done > 0) {
      bytes.insert(bytes.end(), chunk, chunk + done);
    }
    machine_.Files().Close(file);
    return bytes;
  }

  // Folders count as well as files, which the desktop shell test relies on.
  bool Exists(const std::string& path) {
    return machine_.Files().GetAttributes(path) != platform::kInvalidAttributes;
  }

  platform::win32::Win32Platform machine_;
  std::string folder_;
  std::vector<std::string> made_;
};

// There is no bounds check: the caller must make sure that at + 4 bytes are present.
std::uint32_t Little32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return winrules::ReadLe32(&b[at]);
}

TEST_F(Win32ShellTest, SavedLinkCarriesEveryFieldInItsHeader) {
  const std::string target = Made("target.exe");
  FileHandle file = platform::kInvalidFile;
  ASSERT_EQ(machine_.Files().Open(target, platform::kAccessWrite, 0,
                                  platform::Disposition::kCreateAlways, &file),
            kErrSuccess);
  machine_.Files().Close(file);

  platform::ShellLink link;
  link.arguments = "/REMOVE";
  link.showCommand = 3;  // SW_SHOWMAXIMIZED, to tell it from the default
  link.workingDirectory = folder_ + "\\";
  link.target = target;
  link.description = "Contract link";
  link.iconFile = target;
  link.iconIndex = 2;
  link.hotKey = 0x0641;  // Shift+A
  const std::string path = Made("Program.lnk");
  ASSERT_EQ(machine_.Shl().SaveShellLink(link, path), 0);

  // The shell link header: size 0x4C, the link CLSID, then LinkFlags at
  // 0x14, IconIndex at 0x38, ShowCommand at 0x3C and HotKey at 0x40.
  const std::vector<std::uint8_t> bytes = ReadWhole(path);
  // Fatal on purpose: the reads below index up to byte 0x41 and would run past a shorter vector,
  // including the empty one from a failed open.
  ASSERT_GE(bytes.size(), 0x4Cu);
  EXPECT_EQ(Little32(bytes, 0), 0x4Cu);
  // In a stored CLSID the first three parts are little-endian and the last eight bytes keep their
  // written order, so 00021401 appears as 01 14 02 00.
  const std::uint8_t linkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0xC0, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x46};
  EXPECT_TRUE(std::equal(linkClsid, linkClsid + 16, bytes.begin() + 4));
  const std::uint32_t flags = Little32(bytes, 0x14);
  struct FlagRow {
    std::uint32_t bit;
    const char* meaning;
  };
  const FlagRow expectedFlags[] = {{0x04, "HasName (description)"},
                                   {0x10, "HasWorkingDir"},
                                   {0x20, "HasArguments"},
                                   {0x40, "HasIconLocation"}};
  // Each bit only says that its item is present in the link; the stored texts themselves are not
  // compared.
  for (const FlagRow& row : expectedFlags) {
    EXPECT_NE(flags & row.bit, 0u) << row.meaning;
  }
  EXPECT_EQ(Little32(bytes, 0x38), 2u);
  EXPECT_EQ(Little32(bytes, 0x3C), 3u);
  EXPECT_EQ(winrules::ReadLe16(&bytes[0x40]), 0x0641);
}

TEST_F(Win32ShellTest, LinkPathTooLongForTheNameBufferIsRefused) {
  platform::ShellLink link;
  link.target = machine_.Sys().SystemDirectory() + "\\notepad.exe";
  // 259 characters still fit the 260-character buffer with its NUL.
  const std::string fits =
      folder_ + "\\" + std::string(259 - folder_.size() - 5, 'a') + ".lnk";
  // The 5 taken off is the backslash plus ".lnk". Here folder_ has 63 characters, so 191 letters
  // give 259 in all, and the name below gets 192 for 260.
  ASSERT_EQ(fits.size(), 259u);
  const std::string tooLong =
      folder_ + "\\" + std::string(260 - folder_.size() - 5, 'b') + ".lnk";
  // A negative result means failure and 0 success. This path is not passed to Made, since no file
  // may come of it.
  EXPECT_LT(machine_.Shl().SaveShellLink(link, tooLong), 0);
  EXPECT_FALSE(Exists(tooLong));
  // Made puts folder_ and the backslash in front again, so it is given only the part after them
  // and returns the same path as fits.
  EXPECT_EQ(
      machine_.Shl().SaveShellLink(link, Made(fits.substr(folder_.size() + 1))),
      0);
  EXPECT_TRUE(Exists(fits));
}

TEST_F(Win32ShellTest, DesktopShellStartsTheProgram) {
  // cmd makes a folder; its appearance shows the start went through.
  const std::string proof = folder_ + "\\started";
  const std::string cmd = machine_.Sys().SystemDirectory() + "\\cmd.exe";
  // True only tells that the launch was accepted; the folder is made later by another process,
  // hence the polling below.
  ASSERT_TRUE(
      machine_.Shl().ShellDispatchExecute(cmd, "/c mkdir \"" + proof + "\""));
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Exists(proof) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Looks once more after the loop, so a folder that appears just as the time runs out still
  // counts.
  EXPECT_TRUE(Exists(proof));
  // TearDown calls RemoveFile on its list and could not clear this folder, which would then keep
  // folder_ from being removed.
  machine_.Files().RemoveDirectoryAt(proof);
}

}  // namespace
