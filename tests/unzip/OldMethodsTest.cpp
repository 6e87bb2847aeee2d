// The Shrink, Reduce and Implode decoders on hand-made streams, and the
// abort key during a large member of every method.
#include "ShrinkEncoder.h"
#include "ZipTestKit.h"
#include "unzip/Unzip.h"
#include "unzip/ZipRead.h"

namespace ziptest {
namespace {

struct StreamCase {
  const char* what;
  std::uint16_t method;
  std::uint16_t flags;
  std::string stream;
  std::string plain;  // the member's content; also its CRC and size
  unzip::TUnzipResult result;
};

class OldMethodsTest : public UnzipTest {
 protected:
  void Check(const StreamCase& c) {
    SCOPED_TRACE(c.what);
    std::optional<std::string> out;
    EXPECT_EQ(
        ExtractOne(RawMember("f", c.method, c.stream, c.plain, c.flags), &out),
        c.result);
    if (c.result == unzip::kUnzipOk)
      EXPECT_EQ(out, c.plain);
    else
      EXPECT_FALSE(out.has_value());
    EXPECT_EQ(files().OpenFileCount(), 0u);
  }
};

std::string ShrinkCodes(
    const std::vector<std::pair<unsigned, unsigned>>& codes) {
  BitWriter w;
  for (auto [code, bits] : codes) w.Put(code, bits);
  return w.Bytes();
}

std::string NineBitCodes(const std::vector<unsigned>& codes) {
  BitWriter w;
  for (unsigned code : codes) w.Put(code, 9);
  return w.Bytes();
}

// 257 "ab", 258 "bc", 259 "cb"; the clear frees all three, and 257
// becomes "bc" + 'd' with the freed 258 as its prefix. Reading 257 again,
// the decoder is one string behind the encoder: 258 is the code this very
// step adds ("d" + 'd'), so 257 is "ddd".
const std::string kChainThroughAddedCode =
    NineBitCodes({'a', 'b', 'c', 258, 256, 2, 'd', 257});
// 257 "ab", 258 "bc", 259 "cd", 260 "dc", 261 259 + 'e'; the first clear
// frees all but 259, then 257 is "ef". The second clear, with free codes
// left, frees 257 and 259 (its only child is gone), so the third string
// after it, "hi", is 259, and so is the last code.
const std::string kClearAfterClear = NineBitCodes(
    {'a', 'b', 'c', 'd', 259, 'e', 256, 2, 'f', 256, 2, 'g', 'h', 'i', 259});

TEST_F(OldMethodsTest, Shrink) {
  const StreamCase cases[] = {
      {"literals and a code defined by the step that reads it", 1, 0,
       ShrinkCodes({{'a', 9}, {257, 9}, {'b', 9}}), "aaab", unzip::kUnzipOk},
      // A partial clear before any code is in use changes nothing: 257 is
      // still the first code handed out ("ab").
      {"partial clear right after the start", 1, 0,
       ShrinkCodes({{'a', 9}, {256, 9}, {2, 9}, {'b', 9}, {257, 9}}), "abab",
       unzip::kUnzipOk},
      {"code size step to 10 bits", 1, 0,
       ShrinkCodes({{'a', 9}, {256, 9}, {1, 9}, {'b', 10}, {257, 10}}), "abab",
       unzip::kUnzipOk},
      {"control code other than 1 or 2", 1, 0,
       ShrinkCodes({{'a', 9}, {256, 9}, {3, 9}, {'b', 9}}), "ab",
       unzip::kUnzipBadData},
      {"code size beyond 13 bits", 1, 0,
       ShrinkCodes({{'a', 9},
                    {256, 9},
                    {1, 9},
                    {256, 10},
                    {1, 10},
                    {256, 11},
                    {1, 11},
                    {256, 12},
                    {1, 12},
                    {256, 13},
                    {1, 13},
                    {'b', 14}}),
       "ab", unzip::kUnzipBadData},
      {"no compressed bytes: an empty file", 1, 0, "", "", unzip::kUnzipOk},
      {"a prefix chain through the code being added", 1, 0,
       kChainThroughAddedCode, "abcbcdddd", unzip::kUnzipOk},
      {"an early partial clear after an earlier one", 1, 0, kClearAfterClear,
       "abcdcdefghihi", unzip::kUnzipOk},
  };
  for (const StreamCase& c : cases) Check(c);
}

// The two streams above are what an encoder that clears when it likes
// sends for their texts.
TEST_F(OldMethodsTest, ShrinkStreamsOfAnEncoderThatClearsWhenItLikes) {
  EXPECT_EQ(ShrinkEncode("abcbcdddd", {{4}, 0, {}}), kChainThroughAddedCode);
  EXPECT_EQ(ShrinkEncode("abcdcdefghihi", {{6, 7}, 0, {}}), kClearAfterClear);
}

// A local header claiming 64 MiB of compressed data for a few bytes: the
// decoder stops when the archive ends (here on zeros, which are valid codes
// at any bit position, as the archive's comment) instead of decoding filler
// until the claimed size is used up.
TEST_F(OldMethodsTest,
       ShrunkMemberClaimingMoreThanTheArchiveHoldsIsAReadError) {
  const Member m = RawMember("f", 1, NineBitCodes({'a', 'b'}), "ab");
  ArchiveOptions options;
  options.comment = std::string(4096, '\0');
  std::string archive = BuildZip({m}, options);
  constexpr std::uint32_t kClaimed = 64u << 20;
  for (int i = 0; i < 4; ++i)
    archive[18 + i] = static_cast<char>((kClaimed >> (8 * i)) & 0xFF);
  files().PutFile(kArchive, archive);
  EXPECT_EQ(unzip::ExtractZipMember(kArchive, kOutput, 0x20, 0, 0,
                                    {m.crc, static_cast<std::int32_t>(kClaimed),
                                     static_cast<std::int32_t>(2)}),
            unzip::kUnzipReadError);
  EXPECT_FALSE(files().FileContent(kOutput).has_value());
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

// Reduce: all 256 follower sets empty, then plain 8-bit symbols.
std::string ReduceStream(const std::string& symbols) {
  BitWriter w;
  for (int set = 0; set < 256; ++set) w.Put(0, 6);
  for (unsigned char c : symbols) w.Put(c, 8);
  return w.Bytes();
}

TEST_F(OldMethodsTest, Reduce) {
  std::string prefix;
  for (int i = 0; i < 300; ++i) prefix += static_cast<char>('A' + i % 50);
  // Factor 1: V = 0x85 gives length part 5 (+3 = 8) and distance high part
  // 1; with D = 0x10 the distance is 1 * 256 + 0x10 + 1 = 273.
  const std::string match = prefix + "\x90\x85\x10";
  const std::string matched = prefix + prefix.substr(300 - 273, 8);
  BitWriter withFollowers;  // set of 'x' holds 'y'; 'y' coded as index 0
  for (int set = 255; set >= 0; --set) {
    withFollowers.Put(set == 'x' ? 1 : 0, 6);
    if (set == 'x') withFollowers.Put('y', 8);
  }
  withFollowers.Put('x', 8);          // set of 0 is empty: plain 8 bits
  withFollowers.Put(0, 1).Put(0, 1);  // follower index 0 of 'x': 'y'
  withFollowers.Put(1, 8);            // set of 'y' is empty: plain 8 bits

  const StreamCase cases[] = {
      {"DLE 0 is a literal 144", 2, 0,
       ReduceStream(std::string("a\x90\x00"
                                "b",
                                4)),
       "a\x90"
       "b",
       unzip::kUnzipOk},
      {"factor 1 match of 8 from 273 back", 2, 0, ReduceStream(match), matched,
       unzip::kUnzipOk},
      {"factor 4 long length", 5, 0, ReduceStream("ab\x90\x0F\x02\x01"),
       "ab"
       "abababababababababab",
       unzip::kUnzipOk},
      {"follower sets", 2, 0, withFollowers.Bytes(), "xy\x01", unzip::kUnzipOk},
  };
  for (const StreamCase& c : cases) Check(c);
}

TEST_F(OldMethodsTest, ReducedInputRunningOutGivesShortOutputAndACrcError) {
  const std::string stream = ReduceStream("abc");
  Member m = RawMember("f", 3, stream, "abcdefgh");
  std::optional<std::string> out;
  EXPECT_EQ(ExtractOne(m, &out), unzip::kUnzipCrcError);
  EXPECT_FALSE(out.has_value());
}

// Implode trees: 64 codes of 6 bits (complete), described as four entries
// of 16; a literal tree of 256 codes of 8 bits.
std::string UniformTree(unsigned codes, unsigned length) {
  std::string t(1, static_cast<char>(codes / 16 - 1));
  for (unsigned i = 0; i < codes / 16; ++i)
    t += static_cast<char>(0xF0 | (length - 1));
  return t;
}

// Imploded codes are sent inverted, most significant bit first.
void PutImplodeCode(BitWriter& w, unsigned code, unsigned length) {
  w.PutCode(~code & ((1u << length) - 1), length);
}

std::string ImplodeStream(bool literalTree, const std::string& lengthTree,
                          const std::string& distanceTree) {
  std::string s =
      (literalTree ? UniformTree(256, 8) : "") + lengthTree + distanceTree;
  BitWriter w;
  w.Put(1, 1);  // literal 'x'
  if (literalTree)
    PutImplodeCode(w, 'x', 8);
  else
    w.Put('x', 8);
  w.Put(0, 1).Put(0, 6);    // match: distance low bits 0 (4 KiB dictionary)
  PutImplodeCode(w, 0, 6);  // distance code 0: base 1
  PutImplodeCode(w, 0, 6);  // length code 0: the shortest match
  w.Put(0, 16);
  return s + w.Bytes();
}

TEST_F(OldMethodsTest, Implode) {
  const std::string tree64 = UniformTree(64, 6);
  const std::string counts65 = std::string("\x04\xF5\xF5\xF5\xF5\x05", 6);
  const std::string counts63 = std::string("\x03\xF5\xF5\xF5\xE5", 5);
  const std::string incomplete = UniformTree(64, 7);
  const StreamCase cases[] = {
      {"two trees: plain literals, shortest match 2", 6, 0,
       ImplodeStream(false, tree64, tree64), "xxx", unzip::kUnzipOk},
      {"three trees: coded literals, shortest match 3", 6, 4,
       ImplodeStream(true, tree64, tree64), "xxxx", unzip::kUnzipOk},
      {"tree counts adding up to 65", 6, 0,
       ImplodeStream(false, counts65, tree64), "xxx", unzip::kUnzipBadData},
      {"tree counts adding up to 63", 6, 0,
       ImplodeStream(false, tree64, counts63), "xxx", unzip::kUnzipBadData},
      {"tree that is not a complete code", 6, 0,
       ImplodeStream(false, incomplete, tree64), "xxx", unzip::kUnzipBadData},
      {"input that runs out before the size is reached", 6, 0,
       ImplodeStream(false, tree64, tree64), "xxx" + std::string(5000, 'x'),
       unzip::kUnzipReadError},
  };
  for (const StreamCase& c : cases) Check(c);
}

// Escape held from the key's second poll on: the member ends with 5 and
// leaves no file, whatever its method.
TEST_F(OldMethodsTest, AbortKeyEndsAMemberOfEveryMethod) {
  struct Case {
    const char* archive;
    const char* member;
  };
  const Case cases[] = {
      {"stored.zip", nullptr},
      {"deflate_7zip_mx9.zip", "DATA/BIG.TXT"},
      {"shrunk.zip", "DOCS/MIXED.TXT"},
      {"reduced1.zip", "BIN/BIG.BIN"},
      {"imploded_4k_2trees.zip", "HUGE.BIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    files().PutFile("C:\\a.zip", FixtureBytes(c.archive));
    unzip::TZipListing l;
    std::uint16_t total = 0;
    int r = unzip::OpenZipListing("C:\\a.zip", l, total);
    std::string wanted = c.member != nullptr ? c.member : "";
    for (char& ch : wanted)
      if (ch == '/') ch = '\\';
    // Without a name: the member with the largest compressed size.
    std::int32_t offset = -1, largest = -1;
    unzip::TCentralEntry central;
    for (; r == 0; r = unzip::NextZipEntry(l))
      if (wanted.empty() ? l.CompressedSize > largest : wanted == l.FileName) {
        offset = l.LocalHeaderOffset;
        largest = l.CompressedSize;
        central = {l.Crc32, l.CompressedSize, l.UncompressedSize};
      }
    ASSERT_GE(offset, 0);
    ASSERT_GT(largest, 3 * 2048);
    const int pollsBefore = ui().KeyPolls(platform::kVkEscape);
    ui().SetKeyStateHandler(
        [pollsBefore](int, int poll) { return poll >= pollsBefore + 2; });
    EXPECT_EQ(unzip::ExtractZipMember("C:\\a.zip", kOutput, 0x20,
                                      platform::kVkEscape, offset, central),
              unzip::kUnzipAborted);
    EXPECT_GE(ui().KeyPolls(platform::kVkEscape) - pollsBefore, 2);
    EXPECT_FALSE(files().FileExists(kOutput));
  }
}

}  // namespace
}  // namespace ziptest
