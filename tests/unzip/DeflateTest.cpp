// DecodeDeflated on hand-made RFC 1951 streams (one member each, through
// ExtractZipMember on the simulated machine), zlib streams of every level
// and strategy, and matches at the window's full reach, with zlib's
// inflate as the oracle.
#include <zlib.h>

#include <random>

#include "FixedDeflateEncoder.h"
#include "ZipTestKit.h"

namespace ziptest {
namespace {

// Canonical codes of the lengths (RFC 1951 section 3.2.2), most
// significant bit first as PutCode sends them.
std::vector<std::uint32_t> Canonical(const std::vector<unsigned>& lengths) {
  std::vector<std::uint32_t> codes(lengths.size());
  std::uint32_t code = 0;
  for (unsigned length = 1; length <= 15; ++length, code <<= 1)
    for (std::size_t s = 0; s < lengths.size(); ++s)
      if (lengths[s] == length) codes[s] = code++;
  return codes;
}

// A dynamic block header whose code-length code gives symbols 0..13 four
// bits and 14, 16, 17, 18 five bits (complete). steps are the code-length
// symbols with their extra-bit values.
struct Step {
  unsigned symbol, extra;
};
void PutDynamicHeader(BitWriter& w, bool final, unsigned hlit, unsigned hdist,
                      const std::vector<Step>& steps) {
  static const unsigned kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::vector<unsigned> clLengths(19, 4);
  for (unsigned s : {14u, 16u, 17u, 18u}) clLengths[s] = 5;
  clLengths[15] = 0;
  const auto clCodes = Canonical(clLengths);
  w.Put(final ? 1 : 0, 1)
      .Put(2, 2)
      .Put(hlit - 257, 5)
      .Put(hdist - 1, 5)
      .Put(19 - 4, 4);
  for (unsigned s : kOrder) w.Put(clLengths[s], 3);
  for (const Step& step : steps) {
    w.PutCode(clCodes[step.symbol], clLengths[step.symbol]);
    if (step.symbol == 16) w.Put(step.extra, 2);
    if (step.symbol == 17) w.Put(step.extra, 3);
    if (step.symbol == 18) w.Put(step.extra, 7);
  }
}

// Steps that send every length literally (all below 14).
std::vector<Step> Literally(const std::vector<unsigned>& lengths) {
  std::vector<Step> steps;
  for (unsigned l : lengths) steps.push_back({l, 0});
  return steps;
}

struct StreamCase {
  const char* what;
  std::string stream;
  std::optional<std::string> output;  // expected file content; nullopt: no file
  unzip::TUnzipResult result;
};

class DeflateTest : public UnzipTest {
 protected:
  void Check(const StreamCase& c) {
    SCOPED_TRACE(c.what);
    const std::string plain = c.output.value_or("");
    std::optional<std::string> out;
    EXPECT_EQ(ExtractOne(RawMember("f", 8, c.stream, plain), &out), c.result);
    EXPECT_EQ(out, c.output);
    EXPECT_EQ(files().OpenFileCount(), 0u);
  }
};

TEST_F(DeflateTest, StoredAndFixedBlocks) {
  BitWriter emptyStored;
  emptyStored.Put(1, 1).Put(0, 2).AlignToByte().Put(0, 16).Put(0xFFFF, 16);
  BitWriter badLength;
  badLength.Put(1, 1)
      .Put(0, 2)
      .AlignToByte()
      .Put(3, 16)
      .Put(0xFFFF, 16)
      .Put('a', 8)
      .Put('b', 8)
      .Put('c', 8);
  BitWriter twoStored;
  twoStored.Put(0, 1)
      .Put(0, 2)
      .AlignToByte()
      .Put(2, 16)
      .Put(0xFFFD, 16)
      .Put('h', 8)
      .Put('i', 8);
  twoStored.Put(1, 1)
      .Put(0, 2)
      .AlignToByte()
      .Put(1, 16)
      .Put(0xFFFE, 16)
      .Put('!', 8);
  BitWriter type3;
  type3.Put(1, 1).Put(3, 2).Put(0, 13);
  BitWriter beyondOutput;  // 'a', then 3 bytes from 5 back: before the start
  beyondOutput.Put(1, 1).Put(1, 2);
  PutFixedLiteralLength(beyondOutput, 'a');
  PutFixedLiteralLength(beyondOutput, 257);  // length 3
  beyondOutput.PutCode(4, 5).Put(0, 1);      // distance code 4: 5 + 1 extra bit
  PutFixedLiteralLength(beyondOutput, 256);
  BitWriter overlap;  // "ab" then length 6 from 2 back repeats it
  overlap.Put(1, 1).Put(1, 2);
  PutFixedLiteralLength(overlap, 'a');
  PutFixedLiteralLength(overlap, 'b');
  PutFixedLiteralLength(overlap, 260);  // length 6
  overlap.PutCode(1, 5);                // distance 2
  PutFixedLiteralLength(overlap, 256);
  BitWriter code286;
  code286.Put(1, 1).Put(1, 2);
  PutFixedLiteralLength(code286, 'a');
  PutFixedLiteralLength(code286, 286);
  code286.Put(0, 16);
  BitWriter exhausted;  // a stored block that claims more than there is
  exhausted.Put(1, 1)
      .Put(0, 2)
      .AlignToByte()
      .Put(5000, 16)
      .Put(~5000u & 0xFFFF, 16)
      .Put('x', 8);

  const StreamCase cases[] = {
      {"final stored block of length 0", emptyStored.Bytes(), "",
       unzip::kUnzipOk},
      {"stored block whose NLEN is not LEN's complement", badLength.Bytes(),
       std::nullopt, unzip::kUnzipBadData},
      {"two stored blocks", twoStored.Bytes(), "hi!", unzip::kUnzipOk},
      {"block type 3", type3.Bytes(), std::nullopt, unzip::kUnzipBadData},
      {"distance beyond the output copies zeros", beyondOutput.Bytes(),
       std::string("a\0\0\0", 4), unzip::kUnzipOk},
      {"overlapping copy repeats what it writes", overlap.Bytes(), "abababab",
       unzip::kUnzipOk},
      {"length code 286", code286.Bytes(), std::nullopt, unzip::kUnzipBadData},
      {"input that runs out", exhausted.Bytes(), std::nullopt,
       unzip::kUnzipReadError},
  };
  for (const StreamCase& c : cases) Check(c);
}

TEST_F(DeflateTest, DynamicBlocks) {
  // 'A' (65) and end of block (256) with one bit each; the length code 257
  // (3 bytes) needs a three-symbol code: 'A' 1 bit, 256 and 257 2 bits.
  std::vector<unsigned> lit2(257, 0);
  lit2[65] = 1;
  lit2[256] = 1;
  std::vector<unsigned> lit3(258, 0);
  lit3[65] = 1;
  lit3[256] = 2;
  lit3[257] = 2;

  // Code 16 first repeats length 0 three times (symbols 0-2), then the rest.
  BitWriter code16First;
  {
    std::vector<Step> steps = {{16, 0}};
    std::vector<unsigned> rest(lit2.begin() + 3, lit2.end());
    for (Step s : Literally(rest)) steps.push_back(s);
    steps.push_back({1, 0});  // one distance code of length 1
    PutDynamicHeader(code16First, true, 257, 1, steps);
    const auto codes = Canonical(lit2);
    code16First.PutCode(codes[65], 1)
        .PutCode(codes[65], 1)
        .PutCode(codes[256], 1);
  }
  BitWriter repeatPastEnd;  // 258 lengths wanted, 138 + 138 zeros sent
  PutDynamicHeader(repeatPastEnd, true, 257, 1, {{18, 127}, {18, 127}});
  BitWriter incompleteLiterals;
  {
    std::vector<unsigned> lit(257, 0);
    lit[65] = 2;
    lit[256] = 2;
    auto steps = Literally(lit);
    steps.push_back({1, 0});
    PutDynamicHeader(incompleteLiterals, true, 257, 1, steps);
  }
  // Distance code: only code 0 (distance 1), two bits long: incomplete.
  auto incompleteDistances = [&](unsigned distanceBits) {
    BitWriter w;
    auto steps = Literally(lit3);
    steps.push_back({2, 0});
    PutDynamicHeader(w, true, 258, 1, steps);
    const auto codes = Canonical(lit3);
    w.PutCode(codes[65], 1)
        .PutCode(codes[257], 2)
        .PutCode(distanceBits, 2)
        .PutCode(codes[256], 2);
    return w.Bytes();
  };
  BitWriter noDistanceCode;
  {
    auto steps = Literally(lit3);
    steps.push_back({0, 0});
    PutDynamicHeader(noDistanceCode, true, 258, 1, steps);
    const auto codes = Canonical(lit3);
    noDistanceCode.PutCode(codes[65], 1).PutCode(codes[257], 2).Put(0, 8);
  }

  const StreamCase cases[] = {
      {"code 16 first repeats length 0", code16First.Bytes(), "AA",
       unzip::kUnzipOk},
      {"repeat running past HLIT + HDIST", repeatPastEnd.Bytes(), std::nullopt,
       unzip::kUnzipBadData},
      {"incomplete literal/length code", incompleteLiterals.Bytes(),
       std::nullopt, unzip::kUnzipBadData},
      {"incomplete distance code is accepted", incompleteDistances(0), "AAAA",
       unzip::kUnzipOk},
      {"unused distance code", incompleteDistances(3), std::nullopt,
       unzip::kUnzipBadData},
      {"length with no distance code at all", noDistanceCode.Bytes(),
       std::nullopt, unzip::kUnzipBadData},
  };
  for (const StreamCase& c : cases) Check(c);
}

TEST_F(DeflateTest, ZlibStreamsOfEveryLevelAndStrategy) {
  // Larger than the window several times, so matches cross its wrap; text
  // and binary so both fast-path copies and literal runs are taken.
  const std::string inputs[] = {SampleText(200000, 3), SampleBinary(150000, 4),
                                std::string(70000, 'z') + SampleText(1000, 5)};
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY,
                            Z_RLE, Z_FIXED};
  for (const std::string& plain : inputs)
    for (int level : {0, 1, 6, 9})
      for (int strategy : strategies) {
        SCOPED_TRACE("level " + std::to_string(level) + " strategy " +
                     std::to_string(strategy));
        std::optional<std::string> out;
        Member m = RawMember("f", 8, RawDeflate(plain, level, strategy), plain);
        ASSERT_EQ(ExtractOne(m, &out), unzip::kUnzipOk);
        ASSERT_TRUE(out == plain);
      }
}

TEST_F(DeflateTest, DistancesUpToTheWholeWindowAcrossItsWrap) {
  // zlib's deflate never reaches further back than 32768 - 262, so neither
  // its streams nor the fixtures hold these distances. Matches of many
  // lengths follow short literal runs, so over four windows they start at
  // every kind of position: in the middle of the window (the fast loop) and
  // in its last 258 bytes (the careful loop, which flushes the window in
  // the middle of the copy), with sources that wrap around its end.
  const std::uint32_t distances[] = {32768, 32767, 32766, 32765, 32764, 32761,
                                     32760, 32759, 32752, 32512, 24577};
  const std::uint32_t lengths[] = {3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 100, 258};
  std::mt19937 rng(11);
  std::vector<TLzToken> tokens;
  auto literal = [&] {
    tokens.push_back({0, 0, static_cast<std::uint8_t>(rng())});
  };
  for (unsigned i = 0; i < 33000; ++i) literal();
  std::uint32_t produced = 33000;
  unsigned inLastBytes = 0;
  unsigned elsewhere = 0;
  for (unsigned k = 0; produced < 8 * 32768 + 5000; ++k) {
    for (unsigned i = 0; i < k % 4; ++i, ++produced) literal();
    const std::uint32_t length = lengths[k % 12];
    tokens.push_back({length, distances[k % 11], 0});
    (produced % 32768 >= 32768 - 258 ? inLastBytes : elsewhere)++;
    produced += length;
  }
  ASSERT_GT(inLastBytes, 30u);
  ASSERT_GT(elsewhere, 3000u);

  const std::string plain = ExpandTokens(tokens);
  const std::string stream = FixedDeflateEncode(tokens);
  ASSERT_EQ(RawInflate(stream), plain);
  std::optional<std::string> out;
  EXPECT_EQ(ExtractOne(RawMember("f", 8, stream, plain), &out),
            unzip::kUnzipOk);
  EXPECT_TRUE(out == plain);
}

}  // namespace
}  // namespace ziptest
