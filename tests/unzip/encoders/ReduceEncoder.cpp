// ReduceEncode (see ReduceEncoder.h).
#include "ReduceEncoder.h"

#include <algorithm>
#include <vector>

#include "BitWriter.h"
#include "MatchFinder.h"

namespace ziptest {
namespace {

constexpr std::uint8_t kDle = 144;
constexpr unsigned kMaxFollowers = 32;

// B(N) of APPNOTE 5.2.4: the bits of an index into a set of N followers.
unsigned IndexBits(std::size_t n) {
  unsigned bits = 1;
  while ((std::size_t{1} << bits) < n) ++bits;
  return bits;
}

// The first stage: literals, 144 0 for a literal 144, and matches as
// 144 V [L] D where V holds the length's low part and the distance's high
// part as the factor splits them.
std::vector<std::uint8_t> FirstStage(const std::string& data,
                                     const TReduceChoices& c) {
  const std::uint32_t lengthMask = 0xFFu >> c.Factor;
  TLzChoices lz;
  lz.Window = 256u << c.Factor;
  lz.MinLength = 3;
  const std::uint32_t longest = lengthMask + 255 + 3;
  lz.MaxLength =
      c.MaxMatchLength != 0 ? std::min(c.MaxMatchLength, longest) : longest;
  lz.ZerosBeforeStart = c.ZerosBeforeStart;
  std::vector<TLzToken> tokens;
  if (c.UseMatches) {
    tokens = ParseMatches(data, lz);
  } else {
    for (char ch : data)
      tokens.push_back(TLzToken{0, 0, static_cast<std::uint8_t>(ch)});
  }
  std::vector<std::uint8_t> bytes;
  auto literal = [&bytes](std::uint8_t b) {
    bytes.push_back(b);
    if (b == kDle) bytes.push_back(0);
  };
  std::size_t at = 0;  // position in data
  for (const TLzToken& t : tokens) {
    if (t.Length == 0) {
      literal(t.Literal);
      ++at;
      continue;
    }
    const std::uint32_t length = t.Length - 3;
    const std::uint32_t distance = t.Distance - 1;
    const std::uint32_t lengthPart = std::min(length, lengthMask);
    const std::uint32_t v = (distance >> 8) << (8 - c.Factor) | lengthPart;
    if (v == 0) {  // 144 0 is a literal 144: the 3 bytes go out as literals
      for (std::uint32_t i = 0; i < t.Length; ++i)
        literal(static_cast<std::uint8_t>(data[at + i]));
      at += t.Length;
      continue;
    }
    bytes.push_back(kDle);
    bytes.push_back(static_cast<std::uint8_t>(v));
    if (lengthPart == lengthMask)
      bytes.push_back(static_cast<std::uint8_t>(length - lengthMask));
    bytes.push_back(static_cast<std::uint8_t>(distance & 0xFF));
    at += t.Length;
  }
  return bytes;
}

}  // namespace

std::string ReduceEncode(const std::string& data, const TReduceChoices& c) {
  const std::vector<std::uint8_t> bytes = FirstStage(data, c);

  // Follower sets: per previous byte (0 before the first), the bytes that
  // follow it most often (or least often), up to the chosen number.
  std::vector<std::vector<std::uint32_t>> counts(
      256, std::vector<std::uint32_t>(256, 0));
  std::uint8_t last = 0;
  for (std::uint8_t b : bytes) {
    ++counts[last][b];
    last = b;
  }
  std::vector<std::vector<std::uint8_t>> sets(256);
  for (unsigned set = 0; set < 256; ++set) {
    std::vector<std::uint8_t> seen;
    for (unsigned b = 0; b < 256; ++b)
      if (counts[set][b] != 0) seen.push_back(static_cast<std::uint8_t>(b));
    std::stable_sort(seen.begin(), seen.end(),
                     [&](std::uint8_t x, std::uint8_t y) {
                       return c.RarestFirst ? counts[set][x] < counts[set][y]
                                            : counts[set][x] > counts[set][y];
                     });
    seen.resize(std::min<std::size_t>(seen.size(),
                                      std::min(c.MaxFollowers, kMaxFollowers)));
    sets[set] = seen;
  }

  BitWriter out;
  for (int set = 255; set >= 0; --set) {
    out.Put(static_cast<std::uint32_t>(sets[set].size()), 6);
    for (std::uint8_t f : sets[set]) out.Put(f, 8);
  }
  last = 0;
  for (std::uint8_t b : bytes) {
    const std::vector<std::uint8_t>& set = sets[last];
    last = b;
    if (set.empty()) {
      out.Put(b, 8);
      continue;
    }
    const auto found = std::find(set.begin(), set.end(), b);
    if (found == set.end()) {
      out.Put(1, 1).Put(b, 8);
    } else {
      out.Put(0, 1).Put(static_cast<std::uint32_t>(found - set.begin()),
                        IndexBits(set.size()));
    }
  }
  return out.Bytes();
}

}  // namespace ziptest
