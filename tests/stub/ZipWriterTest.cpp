// sfxpack's ZIP writer as the stub's own directory reader sees it: names,
// sizes, method, DOS times and MS-DOS attributes; what each of its Deflate
// encoders writes, extracted by the stub's engine; and the DOS time rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "ArchiveListing.h"
#include "StubFixture.h"
#include "ZipFolderWriter.h"
#include "unzip/Unzip.h"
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

// Data that makes an encoder use every kind of Deflate block: words
// repeated across more than the 32 KiB window (dynamic blocks, far
// matches), runs of one byte (distance-1 matches of 258 bytes) and random
// bytes (stored blocks).
std::vector<std::uint8_t> Words(std::size_t size, unsigned seed) {
  static const char* const kWords[] = {"archive ", "member ", "folder ",
                                       "setup ",   "window ", "Veltane "};
  std::mt19937 rng(seed);
  std::string text;
  while (text.size() < size) text += kWords[rng() % 6];
  text.resize(size);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> Runs(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < size)
    bytes.insert(bytes.end(), rng() % 700 + 1,
                 static_cast<std::uint8_t>(rng() % 3));
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(rng());
  return bytes;
}

TEST_F(ZipWriterTest, EveryDeflaterRoundTripsThroughTheEngine) {
  const std::vector<sfxpack::TZipInput> members = {
      {"EMPTY.TXT", {}, 0x00210000},
      {"ONE.TXT", {'x'}, 0x00210000},
      {"WORDS.TXT", Words(90000, 1), 0x00210000},
      {"RUNS.BIN", Runs(60000, 2), 0x00210000},
      {"RANDOM.BIN", RandomBytes(20000, 3), 0x00210000},
  };
  for (const sfxpack::TDeflater deflater :
       {sfxpack::TDeflater::kZopfli, sfxpack::TDeflater::kLibdeflate}) {
    SCOPED_TRACE(sfxpack::DeflaterName(deflater));
    const auto archive = sfxpack::WriteZipArchive(members, deflater);
    files().PutFile("C:\\a.zip", std::string(archive.begin(), archive.end()));
    const std::string out =
        "C:\\out-" + std::to_string(static_cast<int>(deflater));
    files().PutFolder(out);
    EXPECT_EQ(unzip::ExtractZipArchive("C:\\a.zip", out),
              unzip::TArchiveOutcome::kComplete);
    for (const sfxpack::TZipInput& member : members) {
      SCOPED_TRACE(member.name);
      const auto content = files().FileContent(out + "\\" + member.name);
      ASSERT_TRUE(content.has_value());
      EXPECT_TRUE(*content ==
                  std::string(member.data.begin(), member.data.end()));
    }
  }
}

}  // namespace
