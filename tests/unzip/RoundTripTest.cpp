// The Shrink, Reduce and Implode decoders against the test encoders of
// encoders/: data of every kind through every encoder choice, back through
// ExtractZipMember. Success means the member's CRC matched, and the output
// must equal the input.
#include <random>

#include "ImplodeEncoder.h"
#include "ReduceEncoder.h"
#include "ShrinkEncoder.h"
#include "ZipTestKit.h"

namespace ziptest {
namespace {

constexpr std::size_t kSampleSize =
    70000;  // fills the Shrink table several times over

struct Sample {
  const char* what;
  std::string data;
};

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Bursts of the Reduce DLE (144) and of zeros between random bytes.
std::string DleAndZeros(std::size_t size) {
  std::mt19937 rng(7);
  std::string s;
  while (s.size() < size) {
    const char fill = rng() % 2 == 0 ? '\x90' : '\0';
    s.append(rng() % 300, fill);
    s += static_cast<char>(rng());
  }
  s.resize(size);
  return s;
}

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"empty", ""},
      {"one byte", "x"},
      {"a long run of one byte", std::string(kSampleSize, 'x')},
      {"text", SampleText(kSampleSize, 3)},
      {"binary", SampleBinary(kSampleSize, 4)},
      {"random", RandomBytes(kSampleSize, 5)},
      {"DLE and zeros", DleAndZeros(kSampleSize)},
  };
  return samples;
}

class RoundTripTest : public UnzipTest {
 protected:
  void ExpectRoundTrip(std::uint16_t method, std::uint16_t flags,
                       const std::string& stream, const std::string& plain) {
    std::optional<std::string> out;
    EXPECT_EQ(ExtractOne(RawMember("f", method, stream, plain, flags), &out),
              unzip::kUnzipOk);
    EXPECT_TRUE(out == plain)
        << "output of " << (out ? out->size() : 0) << " bytes differs";
  }
};

std::vector<std::uint32_t> Every(std::uint32_t step, std::uint32_t until) {
  std::vector<std::uint32_t> points;
  for (std::uint32_t n = step; n < until; n += step) points.push_back(n);
  return points;
}

TEST_F(RoundTripTest, ShrinkWithEveryClearSchedule) {
  struct Schedule {
    const char* what;
    TShrinkChoices choices;
  };
  const Schedule schedules[] = {
      {"a clear as soon as the table is full", {}},
      {"a full table kept to the end", {{}, std::nullopt, {}}},
      {"a full table kept for 300 codes, then cleared", {{}, 300, {}}},
      {"early clears, some in a row", {{1, 5, 6, 7, 700, 701, 4000}, 0, {}}},
      {"a clear every 97 codes", {Every(97, 80000), 0, {}}},
      {"codes widened to 13 bits at once", {{}, 0, {1, 1, 2, 3, 4}}},
      {"widened early and cleared every 1000 codes",
       {Every(1000, 80000), 0, {500, 3000}}},
  };
  for (const Sample& sample : Samples())
    for (const Schedule& s : schedules) {
      SCOPED_TRACE(std::string(sample.what) + ", " + s.what);
      ExpectRoundTrip(1, 0, ShrinkEncode(sample.data, s.choices), sample.data);
    }
}

TEST_F(RoundTripTest, ReduceWithEveryFactorAndFollowerSets) {
  struct Variant {
    const char* what;
    TReduceChoices choices;
  };
  for (unsigned factor = 1; factor <= 4; ++factor) {
    const unsigned lengthMask = 0xFFu >> factor;
    const Variant variants[] = {
        {"32 followers per set", {factor, 32, false, true, false, 0}},
        {"no follower sets, zeros before the start",
         {factor, 0, false, true, true, 0}},
        {"3 followers, rarest first", {factor, 3, true, true, false, 0}},
        {"literals only", {factor, 32, false, false, false, 0}},
        // The longest match without the extra length byte.
        {"matches up to the length byte",
         {factor, 17, false, true, false, lengthMask + 2}},
    };
    for (const Sample& sample : Samples())
      for (const Variant& v : variants) {
        SCOPED_TRACE("factor " + std::to_string(factor) + ", " + sample.what +
                     ", " + v.what);
        ExpectRoundTrip(static_cast<std::uint16_t>(factor + 1), 0,
                        ReduceEncode(sample.data, v.choices), sample.data);
      }
  }
}

TEST_F(RoundTripTest, ImplodeWithEveryDictionaryAndTreeChoice) {
  struct Variant {
    const char* what;
    TImplodeChoices choices;
  };
  for (bool large : {false, true})
    for (bool literalTree : {false, true}) {
      const Variant variants[] = {
          {"codes up to 16 bits", {large, literalTree, 16, false, 0}},
          {"codes up to 9 bits, zeros before the start",
           {large, literalTree, 9, true, 0}},
          // Length code 62 at most: the longest match without the extra
          // length byte.
          {"matches up to the length byte",
           {large, literalTree, 12, false, (literalTree ? 3u : 2u) + 62}},
      };
      for (const Sample& sample : Samples())
        for (const Variant& v : variants) {
          SCOPED_TRACE(std::string(large ? "8K" : "4K") +
                       (literalTree ? ", 3 trees, " : ", 2 trees, ") +
                       sample.what + ", " + v.what);
          ExpectRoundTrip(6, ImplodeFlags(v.choices),
                          ImplodeEncode(sample.data, v.choices), sample.data);
        }
    }
}

}  // namespace
}  // namespace ziptest
