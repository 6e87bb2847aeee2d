// sfxpack's ZIP writer as the stub's own directory reader sees it: names,
// sizes, method, DOS times and MS-DOS attributes; and the DOS time rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "ArchiveListing.h"
#include "StubFixture.h"
#include "ZipFolderWriter.h"
#include "unzip/ZipRead.h"

namespace {

TEST(DosDateTimeOf, PacksLocalTimeInTwoSecondSteps) {
  setenv("TZ", "UTC0", 1);
  tzset();
  const struct {
    long long unixSeconds;
    std::uint32_t dos;
  } cases[] = {
      {315532800, 0x00210000},  // 1980-01-01 00:00:00, the first DOS day
      {315532799, 0x00210000},  // earlier times are held at it
      {0, 0x00210000},
      {1781527451, 0x5CCF6585},  // 2026-06-15 12:44:11: seconds halved
      {4354819199, 0xFF9FBF7D},  // 2107-12-31 23:59:59, the last DOS day
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sfxpack::DosDateTimeOf(c.unixSeconds), c.dos) << c.unixSeconds;
  }
}

class ZipWriterTest : public stubtest::StubTest {};

TEST_F(ZipWriterTest, DirectoryReaderListsWhatWasWritten) {
  std::vector<sfxpack::TZipInput> members(3);
  members[0] = {"SETUP.EXE", std::vector<std::uint8_t>(70000, 'x'), 0x5CCF6585};
  members[1] = {"sub/deeper/empty.txt", {}, 0x00210000};
  members[2] = {"ReadMe.rtf", {'{', '}'}, 0x12345678};
  const auto archive = sfxpack::WriteZipArchive(members);
  files().PutFile("C:\\a.zip", std::string(archive.begin(), archive.end()));

  unzip::TZipListing listing;
  std::uint16_t total = 0;
  int result = unzip::OpenZipListing("C:\\a.zip", listing, total);
  EXPECT_EQ(total, 3);
  const char* names[] = {"SETUP.EXE", "sub\\deeper\\empty.txt", "ReadMe.rtf"};
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(result, 0) << i;
    EXPECT_STREQ(listing.FileName, names[i]);
    EXPECT_EQ(listing.UncompressedSize,
              static_cast<std::int32_t>(members[i].data.size()));
    EXPECT_EQ(listing.Method, 8);
    EXPECT_EQ(listing.DosDateTime, members[i].dosDateTime);
    EXPECT_EQ(listing.Attributes, platform::kAttrArchive);
    result = unzip::NextZipEntry(listing);
  }
  EXPECT_EQ(result, 1);
  unzip::CloseZipListing(listing);

  EXPECT_EQ(sfxpack::ListWithEngine("C:\\a.zip").size(), 3u);
  files().PutFile("C:\\cut.zip",
                  std::string(archive.begin(), archive.end() - 30));
  EXPECT_THROW(sfxpack::ListWithEngine("C:\\cut.zip"), std::runtime_error);
}

}  // namespace
