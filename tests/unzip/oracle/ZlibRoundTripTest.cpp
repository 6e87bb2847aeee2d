// zlib as the oracle for the Deflate decoder: data from fixed seeds is
// compressed by zlib in every level and strategy, with flushes, parameter
// changes and small windows, wrapped as a deflated member, extracted by the
// engine on the simulated machine and compared byte for byte.
#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ZipTestKit.h"
#include "unzip/Unzip.h"

namespace {

using ziptest::Member;

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Long runs of one byte with rare changes: distance-1 overlapping copies and
// 258-byte matches.
std::string Runs(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < size)
    s.append(rng() % 600 + 1, static_cast<char>(rng() % 4));
  s.resize(size);
  return s;
}

struct TSample {
  const char* name;
  std::string bytes;
};

// Sizes above 32 KiB make matches reach across the window's wrap.
const std::vector<TSample>& Samples() {
  static const std::vector<TSample> samples = {
      {"empty", ""},
      {"one byte", "x"},
      {"text", ziptest::SampleText(150000, 11)},
      {"binary", ziptest::SampleBinary(90000, 12)},
      {"random", RandomBytes(40000, 13)},
      {"runs", Runs(80000, 14)},
  };
  return samples;
}

// Raw Deflate with full control over zlib: the stream is fed in pieces of
// chunk bytes, each followed by flush, and before piece i the level and
// strategy become levels[i % levels.size()] (deflateParams).
std::string DeflateInPieces(const std::string& plain, int windowBits,
                            int memLevel, std::size_t chunk, int flush,
                            const std::vector<int>& levels) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, levels.front(), Z_DEFLATED, windowBits, memLevel,
                         Z_DEFAULT_STRATEGY),
            Z_OK);
  std::string out;
  std::vector<unsigned char> buffer(1 << 16);
  std::size_t at = 0;
  std::size_t piece = 0;
  do {
    const std::size_t n = std::min(chunk, plain.size() - at);
    if (piece > 0 && levels.size() > 1) {
      // deflateParams may need room to flush the data of the old level.
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflateParams(&z, levels[piece % levels.size()], Z_DEFAULT_STRATEGY);
      out.append(reinterpret_cast<char*>(buffer.data()),
                 buffer.size() - z.avail_out);
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data() + at));
    z.avail_in = static_cast<uInt>(n);
    at += n;
    const int mode = at == plain.size() ? Z_FINISH : flush;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, mode);
      out.append(reinterpret_cast<char*>(buffer.data()),
                 buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
    ++piece;
  } while (at < plain.size());
  deflateEnd(&z);
  return out;
}

class ZlibRoundTripTest : public ziptest::UnzipTest {
 protected:
  void ExpectRoundTrip(const std::string& plain, const std::string& stream) {
    std::optional<std::string> out;
    ASSERT_EQ(ExtractOne(ziptest::RawMember("f", 8, stream, plain), &out),
              unzip::kUnzipOk);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->size(), plain.size());
    EXPECT_TRUE(*out == plain) << "content differs";
  }
};

TEST_F(ZlibRoundTripTest, EveryLevelAndStrategy) {
  const struct {
    const char* name;
    int strategy;
  } kStrategies[] = {{"default", Z_DEFAULT_STRATEGY},
                     {"filtered", Z_FILTERED},
                     {"huffman-only", Z_HUFFMAN_ONLY},
                     {"rle", Z_RLE},
                     {"fixed", Z_FIXED}};
  for (const auto& strategy : kStrategies) {
    for (int level = 0; level <= 9; ++level) {
      for (const TSample& sample : Samples()) {
        SCOPED_TRACE(std::string(strategy.name) + " level " +
                     std::to_string(level) + " " + sample.name);
        ExpectRoundTrip(sample.bytes, ziptest::RawDeflate(sample.bytes, level,
                                                          strategy.strategy));
      }
    }
  }
}

// Flushes end blocks early (a sync or full flush adds an empty stored
// block, a partial flush an empty fixed block), parameter changes switch
// block types mid-stream, and small windows and memory levels change
// distances and block sizes.
TEST_F(ZlibRoundTripTest, FlushesParameterChangesAndWindowSizes) {
  const struct {
    const char* name;
    int windowBits, memLevel;
    std::size_t chunk;
    int flush;
    std::vector<int> levels;
  } kCases[] = {
      {"sync flush every 1000", -15, 8, 1000, Z_SYNC_FLUSH, {6}},
      {"full flush every 5000", -15, 8, 5000, Z_FULL_FLUSH, {9}},
      {"partial flush every 777", -15, 8, 777, Z_PARTIAL_FLUSH, {6}},
      {"block flush every 3000", -15, 8, 3000, Z_BLOCK, {1}},
      {"levels 0, 9, 1 in turn", -15, 8, 7000, Z_NO_FLUSH, {0, 9, 1}},
      {"levels 9, 0 with sync flush", -15, 8, 4096, Z_SYNC_FLUSH, {9, 0}},
      {"512-byte window", -9, 8, 1 << 30, Z_NO_FLUSH, {9}},
      {"4 KiB window, memLevel 1", -12, 1, 1 << 30, Z_NO_FLUSH, {6}},
      {"memLevel 9", -15, 9, 1 << 30, Z_NO_FLUSH, {9}},
  };
  for (const auto& c : kCases) {
    for (const TSample& sample : Samples()) {
      if (sample.bytes.size() < 2) continue;
      SCOPED_TRACE(std::string(c.name) + " " + sample.name);
      ExpectRoundTrip(sample.bytes,
                      DeflateInPieces(sample.bytes, c.windowBits, c.memLevel,
                                      c.chunk, c.flush, c.levels));
    }
  }
}

// The whole driver over one archive holding a member of every level: no
// message, every file as zlib's input.
TEST_F(ZlibRoundTripTest, ArchiveOfEveryLevel) {
  std::vector<Member> members;
  const std::string& plain = Samples()[2].bytes;
  for (int level = 0; level <= 9; ++level)
    members.push_back(ziptest::RawMember("L" + std::to_string(level) + ".TXT",
                                         8, ziptest::RawDeflate(plain, level),
                                         plain));
  files().PutFile("C:\\all.zip", ziptest::BuildZip(members));
  unzip::ExtractZipArchive("C:\\all.zip", "C:\\out");
  EXPECT_TRUE(ui().MessageBoxes().empty());
  for (int level = 0; level <= 9; ++level) {
    SCOPED_TRACE(level);
    const auto out =
        files().FileContent("C:\\out\\L" + std::to_string(level) + ".TXT");
    ASSERT_TRUE(out.has_value());
    EXPECT_TRUE(*out == plain);
  }
}

}  // namespace
