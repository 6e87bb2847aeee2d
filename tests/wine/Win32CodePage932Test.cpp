// A Japanese Windows (ANSI code page 932) through the real backend: Wine
// started with a Japanese locale, as scripts/checks/10-wine-contract.sh
// runs this suite, and left out of the runs in other locales. A folder named
// katakana "so", 0x83 0x5C, whose second byte is the byte of '\', takes a
// member from the ZIP engine, is listed as the setup program lists a
// folder, and the package folder below it is erased by the remover.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/win32/Win32Platform.h"
#include "stub/FolderEraser.h"
#include "sysutil/FolderTree.h"
#include "unzip/Crc32.h"
#include "unzip/Unzip.h"
#include "unzip/ZipBytes.h"
#include "winrules/CodePage.h"

namespace {

constexpr char kSo[] = "\x83\x5C";

class CodePage932 : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Install(&machine_);
    savedDirectory_ = machine_.Files().CurrentDirectory();
  }
  void TearDown() override {
    machine_.Files().ChangeDirectory(savedDirectory_);
    platform::Install(nullptr);
  }

  // The names in a folder, without "." and "..".
  std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    platform::FindHandle find = platform::kInvalidFind;
    platform::FindData data;
    if (machine_.Files().FindFirst(folder + "*", &find, &data) !=
        platform::kErrSuccess)
      return names;
    do {
      if (data.name != "." && data.name != "..") names.insert(data.name);
    } while (machine_.Files().FindNext(find, &data) == platform::kErrSuccess);
    machine_.Files().FindClose(find);
    return names;
  }

  bool PutFile(const std::string& path, const std::string& content) {
    platform::FileHandle file = platform::kInvalidFile;
    if (machine_.Files().Open(path, platform::kAccessWrite,
                              platform::kShareNone,
                              platform::Disposition::kCreateAlways,
                              &file) != platform::kErrSuccess)
      return false;
    std::uint32_t done = 0;
    const bool written =
        machine_.Files().Write(file, content.data(),
                               static_cast<std::uint32_t>(content.size()),
                               &done) == platform::kErrSuccess &&
        done == content.size();
    machine_.Files().Close(file);
    return written;
  }

  platform::win32::Win32Platform machine_;
  std::string savedDirectory_;
};

TEST_F(CodePage932, LeadBytesAreThoseOfTheTable) {
  const winrules::CodePage& real = machine_.Sys().AnsiCodePage();
  ASSERT_EQ(real.Number(), 932u);
  const winrules::CodePage table = winrules::CodePage::ForNumber(932);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(real.IsLeadByte(static_cast<char>(b)),
              table.IsLeadByte(static_cast<char>(b)))
        << "byte " << b;
}

TEST_F(CodePage932, ExtractListAndEraseBelowAFolderNamedSo) {
  ASSERT_EQ(machine_.Sys().AnsiCodePage().Number(), 932u);
  const std::string temp = machine_.Sys().WindowsDirectory() + "\\Temp\\";
  const std::string so = temp + kSo + "\\";
  const std::string archive = temp + "dbcs.zip";
  const std::set<std::string> before = NamesIn(temp);

  const std::string content = "rich text";
  ziptest::Member member;
  member.name = "Docs/ReadMe.rtf";
  member.data = content;
  member.uncompressedSize = static_cast<std::uint32_t>(content.size());
  member.crc = ~unzip::UpdateCrc32Tables(
      0xFFFFFFFFu, reinterpret_cast<const std::uint8_t*>(content.data()),
      content.size());
  ASSERT_TRUE(PutFile(archive, ziptest::BuildZip({member})));
  ASSERT_EQ(unzip::ExtractZipMember(
                archive, so + "Package\\Docs\\ReadMe.rtf", 0x20, 0, 0,
                {member.crc, static_cast<std::int32_t>(content.size()),
                 static_cast<std::int32_t>(content.size())}),
            unzip::kUnzipOk);
  machine_.Files().ChangeDirectory(temp);

  // Nothing made beside the folder, such as one named by its first byte.
  std::set<std::string> expected = before;
  expected.insert({kSo, "dbcs.zip"});
  EXPECT_EQ(NamesIn(temp), expected);
  const std::string folder = so.substr(0, so.size() - 1);
  EXPECT_EQ(sysutil::ListFolder(folder, true),
            "*" + folder + "\\Package\r\n" +            //
                "*" + folder + "\\Package\\Docs\r\n" +  //
                folder + "\\Package\\Docs\\ReadMe.rtf\r\n");

  stub::RemoveTempFolder(so + "Package\\");
  EXPECT_EQ(NamesIn(so), std::set<std::string>());
  EXPECT_EQ(NamesIn(temp), expected);

  machine_.Files().RemoveDirectoryAt(folder);
  machine_.Files().RemoveFile(archive);
}

}  // namespace
