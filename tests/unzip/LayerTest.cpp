// The input, output and checksum layer on its own: the bit reader over an
// archive file on the simulated machine, the refill limit, the progress
// percentage and abort-key test, WriteWindow, the CRC, the path splitter and
// the DOS time stamp.
#include <cstring>

#include "ImplodeEncoder.h"
#include "ReduceEncoder.h"
#include "ShrinkEncoder.h"
#include "ZipTestKit.h"
#include "unzip/BitReader.h"
#include "unzip/Crc32.h"
#include "unzip/Crc32Fold.h"
#include "unzip/DosFileTime.h"
#include "unzip/OutputWindow.h"
#include "unzip/PathToken.h"
#include "unzip/Progress.h"

namespace ziptest {
namespace {

using unzip::UnzipState;

class LayerTest : public UnzipTest {
 protected:
  // Opens an input file holding bytes as the archive, with the member's
  // compressed size, as ExtractZipMember leaves the state for a decoder.
  void BeginInput(const std::string& bytes, std::int32_t compressedSize) {
    files().PutFile("C:\\in.bin", bytes);
    auto& s = UnzipState;
    ASSERT_EQ(
        files().Open("C:\\in.bin", platform::kAccessRead, platform::kShareRead,
                     platform::Disposition::kOpenExisting, &s.ArchiveFile),
        platform::kErrSuccess);
    s.ReadAheadPosition = s.ReadAheadEnd = 0;
    unzip::EmptyInput();
    unzip::EmptyBitReader();
    s.CompressedSize = compressedSize;
    s.BytesRead = 0;
    s.InputExhausted = false;
    s.AbortFlag = false;
    s.LastPercentage = 0;
    s.AbortKey = 0;
  }
  void TearDown() override {
    if (UnzipState.ArchiveFile != platform::kInvalidFile)
      files().Close(UnzipState.ArchiveFile);
    UnzipState.ArchiveFile = platform::kInvalidFile;
    UnzipTest::TearDown();
  }
};

TEST_F(LayerTest, EnsureBitsFetchesWholeBytesAbovePendingBits) {
  BeginInput("\xAB\xCD", 2);
  UnzipState.BitBuffer = 0x7FFF;
  UnzipState.BitCount = 15;
  unzip::EnsureBits(16);
  EXPECT_EQ(UnzipState.BitCount, 23);
  EXPECT_EQ(UnzipState.BitBuffer, 0x7FFFu | 0xABu << 15);
  unzip::SkipBits(15);
  EXPECT_EQ(unzip::ReadBits(8), 0xABu);
  EXPECT_EQ(unzip::ReadBits(4), 0xDu);  // least significant bits first
  EXPECT_EQ(unzip::ReadBits(4), 0xCu);
}

TEST_F(LayerTest, RefillStopsOnceBlocksPassCompressedSizePlusTwo) {
  struct Case {
    std::int32_t compressedSize;
    bool secondBlockRead;
  };
  for (const Case c : {Case{2045, false}, Case{2046, true}}) {
    SCOPED_TRACE(c.compressedSize);
    std::string data(6000, 'a');
    data[2048] = 'b';
    BeginInput(data, c.compressedSize);
    unzip::RefillInput();
    EXPECT_EQ(UnzipState.BytesRead, 2048);
    UnzipState.InputPosition = 2048;  // the first block used up
    EXPECT_EQ(unzip::FetchInputByte(), c.secondBlockRead ? 'b' : 'a');
    EXPECT_EQ(UnzipState.InputExhausted, !c.secondBlockRead);
    EXPECT_EQ(UnzipState.BytesRead, c.secondBlockRead ? 4096 : 2048);
    files().Close(UnzipState.ArchiveFile);
  }
}

TEST_F(LayerTest, EmptyReadAtEndCountsAsAFullBlockOfFiller) {
  BeginInput(std::string(100, 'x'), 1000000);
  unzip::RefillInput();
  EXPECT_EQ(UnzipState.BytesRead, 100);
  EXPECT_FALSE(UnzipState.InputExhausted);
  UnzipState.InputPosition = 100;
  unzip::FetchInputByte();
  EXPECT_TRUE(UnzipState.InputExhausted);
  EXPECT_EQ(UnzipState.BytesRead, 2148);
  EXPECT_EQ(UnzipState.InputEnd, 2047);
}

TEST_F(LayerTest, FailedReadSetsExhausted) {
  BeginInput(std::string(100, 'x'), 100);
  files().FailReads("C:\\in.bin");
  unzip::RefillInput();
  EXPECT_TRUE(UnzipState.InputExhausted);
  EXPECT_EQ(UnzipState.BytesRead, 2048);
}

TEST_F(LayerTest, PollAbortKeyPercentage) {
  struct Case {
    std::int32_t compressedSize, bytesRead;
    std::uint16_t percentage;
  };
  const Case cases[] = {
      {1000000, 999999, 99},    // integer path
      {1000000, 1000001, 100},  // floating point, capped
      {2000000000, 1999999999, 99},
      {200, 50, 25},
      {3, 2048, 100},
      {4096, 2048, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytesRead);
    UnzipState.CompressedSize = c.compressedSize;
    UnzipState.BytesRead = c.bytesRead;
    UnzipState.LastPercentage = 0;
    UnzipState.AbortKey = 0;
    unzip::PollAbortKey();
    EXPECT_EQ(UnzipState.LastPercentage, c.percentage);
  }
}

TEST_F(LayerTest, AbortKeyIsTestedOnlyWhenThePercentageMoves) {
  ui().SetKeyDownFromPoll(platform::kVkEscape, 1);
  auto& s = UnzipState;
  s.AbortFlag = false;
  s.CompressedSize = 4096;
  s.LastPercentage = 0;

  s.AbortKey = 0;  // no key: never tested
  s.BytesRead = 2048;
  unzip::PollAbortKey();
  EXPECT_FALSE(s.AbortFlag);
  EXPECT_EQ(ui().KeyPolls(platform::kVkEscape), 0);

  s.AbortKey = platform::kVkEscape;
  unzip::PollAbortKey();  // still 50 %
  EXPECT_EQ(ui().KeyPolls(platform::kVkEscape), 0);
  s.BytesRead = 4096;
  unzip::PollAbortKey();
  EXPECT_EQ(ui().KeyPolls(platform::kVkEscape), 1);
  EXPECT_TRUE(s.AbortFlag);

  s.AbortFlag = false;
  s.CompressedSize = 0;  // nothing at all happens
  s.LastPercentage = 7;
  unzip::PollAbortKey();
  EXPECT_EQ(s.LastPercentage, 7);
  EXPECT_EQ(ui().KeyPolls(platform::kVkEscape), 1);
}

// Whatever path a decoder takes (the fast loops decode across input blocks
// straight from the read-ahead buffer), each 2048-byte block of the member
// is accounted once, as the careful bit reader fetches it: one message pump
// before decoding, then a pump per block and a key test whenever the
// percentage at a block (of the bytes before it) has moved.
TEST_F(LayerTest, EveryInputBlockIsAccountedOnce) {
  const std::string text = SampleText(300000, 8);
  const std::string binary = SampleBinary(90000, 5);
  TImplodeChoices implode;
  implode.LargeDictionary = true;
  implode.LiteralTree = true;
  const Member members[] = {
      DeflatedMember("text", text, 6),
      DeflatedMember("fixed", text.substr(0, 120000), 1),
      RawMember("stored blocks", 8, RawDeflate(binary, 0), binary),
      RawMember("imploded", 6, ImplodeEncode(text, implode), text,
                ImplodeFlags(implode)),
      RawMember("reduced", 5, ReduceEncode(text, TReduceChoices{4, 32}), text),
      RawMember("reduced, plain bytes", 2,
                ReduceEncode(binary, TReduceChoices{1, 0}), binary),
      RawMember("shrunk", 1, ShrinkEncode(text, TShrinkChoices{}), text),
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    const auto size = static_cast<std::int64_t>(m.data.size());
    // Away from a block's end, where the careful reader's look-ahead of a
    // byte or two would decide.
    ASSERT_GT(size % unzip::kInputBlockSize, 16);
    ASSERT_LT(size % unzip::kInputBlockSize, unzip::kInputBlockSize - 16);
    const std::int64_t blocks =
        (size + unzip::kInputBlockSize - 1) / unzip::kInputBlockSize;
    int keyTests = 0;
    std::int64_t last = 0;
    for (std::int64_t block = 0; block < blocks; ++block) {
      const std::int64_t percentage =
          block * unzip::kInputBlockSize * 100 / size;
      if (percentage != last) ++keyTests;
      last = percentage;
    }
    const int pumps = ui().PumpCount();
    const int keyPolls = ui().KeyPolls(platform::kVkEscape);
    std::optional<std::string> out;
    EXPECT_EQ(ExtractOne(m, &out, platform::kVkEscape), unzip::kUnzipOk);
    EXPECT_EQ(ui().PumpCount() - pumps, 1 + blocks);
    EXPECT_EQ(ui().KeyPolls(platform::kVkEscape) - keyPolls, keyTests);
    EXPECT_EQ(out.value_or("").size(), m.uncompressedSize);
  }
}

TEST_F(LayerTest, WriteWindowWritesAndAdvancesTheCrc) {
  std::uint8_t window[unzip::kWindowSize] = {'1', '2', '3', '4', '5',
                                             '6', '7', '8', '9'};
  auto& s = UnzipState;
  s.Window = window;
  ASSERT_EQ(
      files().Open("C:\\out\\w", platform::kAccessWrite, platform::kShareNone,
                   platform::Disposition::kCreateAlways, &s.OutputFile),
      platform::kErrSuccess);
  s.Crc = 0xFFFFFFFFu;
  EXPECT_TRUE(unzip::WriteWindow(0));
  EXPECT_EQ(s.Crc, 0xFFFFFFFFu);
  EXPECT_TRUE(unzip::WriteWindow(9));
  EXPECT_EQ(~s.Crc, 0xCBF43926u);  // the CRC-32 check value of "123456789"

  files().SetDiskFullAfter(4);
  s.Crc = 0xFFFFFFFFu;
  EXPECT_FALSE(unzip::WriteWindow(9));
  EXPECT_EQ(~s.Crc, 0xCBF43926u);  // advanced although the write failed
  files().Close(s.OutputFile);
  s.Window = nullptr;
  EXPECT_EQ(files().FileContent("C:\\out\\w").value(), "1234567891234");
}

TEST(Crc32Test, AgreesWithZlibAtEveryLengthAndAlignment) {
  // Up to 5000 bytes, so that long runs take the carry-less folding where
  // the processor has it, from every alignment and with any tail.
  const std::string data = SampleBinary(5000, 7);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  for (std::size_t start = 0; start < 17; ++start)
    for (std::size_t length = 0; start + length <= data.size();
         length += length < 300 ? 13 : 331) {
      const std::uint32_t ours =
          ~unzip::UpdateCrc32(0xFFFFFFFFu, bytes + start, length);
      ASSERT_EQ(ours, Crc32Of(data.substr(start, length)))
          << start << " " << length;
      ASSERT_EQ(~unzip::UpdateCrc32Tables(0xFFFFFFFFu, bytes + start, length),
                ours);
    }
}

TEST(Crc32Test, CarrylessFoldingAgreesWithTheTables) {
  if (!unzip::HasCarrylessMultiply())
    GTEST_SKIP() << "no carry-less multiplication here";
  const std::string data = SampleBinary(1200, 9);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  for (std::uint32_t crc : {0xFFFFFFFFu, 0u, 0x12345678u})
    for (std::size_t start = 0; start < 5; ++start)
      for (std::size_t length = unzip::kFoldMinimum;
           start + length <= data.size(); length += unzip::kFoldBlock)
        ASSERT_EQ(unzip::UpdateCrc32Folded(crc, bytes + start, length),
                  unzip::UpdateCrc32Tables(crc, bytes + start, length))
            << crc << " " << start << " " << length;
}

TEST(NextPathTokenTest, SplitsInPlaceAndEndsWithNull) {
  const winrules::CodePage kWestern;
  char path[] = "C:\\Apps\\Tools\\run.exe";
  EXPECT_STREQ(unzip::NextPathToken(path, '\\', kWestern), "C:");
  EXPECT_STREQ(unzip::NextPathToken(nullptr, '\\', kWestern), "Apps");
  EXPECT_STREQ(unzip::NextPathToken(nullptr, '\\', kWestern), "Tools");
  EXPECT_STREQ(unzip::NextPathToken(nullptr, '\\', kWestern), "run.exe");
  EXPECT_EQ(unzip::NextPathToken(nullptr, '\\', kWestern), nullptr);
  EXPECT_EQ(unzip::NextPathToken(nullptr, '\\', kWestern), nullptr);
  EXPECT_EQ(std::memcmp(path, "C:\0Apps\0Tools\0run.exe", sizeof path), 0);
}

// Katakana "so" in code page 932 ends in the byte of '\': in a folder name
// it is no separator.
TEST(NextPathTokenTest, DoubleByteCharacterIsNoSeparator) {
  const winrules::CodePage japanese = winrules::CodePage::ForNumber(932);
  char path[] =
      "C:\\\x83\x5C\\a\x83\x5C"
      "b";
  EXPECT_STREQ(unzip::NextPathToken(path, '\\', japanese), "C:");
  EXPECT_STREQ(unzip::NextPathToken(nullptr, '\\', japanese), "\x83\x5C");
  EXPECT_STREQ(unzip::NextPathToken(nullptr, '\\', japanese),
               "a\x83\x5C"
               "b");
  EXPECT_EQ(unzip::NextPathToken(nullptr, '\\', japanese), nullptr);
}

TEST_F(LayerTest, DosTimeStampIsLocalTime) {
  // 2009-09-01 17:26:28 local at UTC+1 is 16:26:28 UTC; 2009-09-01 00:00
  // UTC is 1251763200 s after 1970, and 1970 is 11644473600 s after 1601.
  sys().SetUtcOffsetMinutes(60);
  const std::uint64_t expected =
      (1251763200ull + 11644473600ull + 16 * 3600 + 26 * 60 + 28) * 10000000ull;
  struct Case {
    std::uint32_t dosDateTime;
    std::uint64_t time;
  };
  const std::uint64_t untouched = 1234567;
  for (const Case c : {Case{0x3B218B4Eu, expected},
                       Case{0x3A018B4Eu, untouched}}) {  // month 0
    files().PutFile("C:\\t.txt", "x");
    files().SetFileTimeOf("C:\\t.txt", untouched);
    platform::FileHandle file;
    ASSERT_EQ(
        files().Open("C:\\t.txt", platform::kAccessWrite, platform::kShareNone,
                     platform::Disposition::kOpenExisting, &file),
        platform::kErrSuccess);
    unzip::SetFileTimeFromDos(file, c.dosDateTime);
    platform::FileTime time = 0;
    EXPECT_EQ(files().GetLastWriteTime(file, &time), platform::kErrSuccess);
    EXPECT_EQ(time, c.time);
    files().Close(file);
  }
}

}  // namespace
}  // namespace ziptest
