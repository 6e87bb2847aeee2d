// ImplodeEncode (see ImplodeEncoder.h).
#include "ImplodeEncoder.h"

#include <algorithm>
#include <numeric>
#include <queue>
#include <vector>

#include "BitWriter.h"
#include "MatchFinder.h"

namespace ziptest {
namespace {

constexpr unsigned kLiteralSymbols = 256;
constexpr unsigned kMatchSymbols = 64;  // length codes and distance high parts
constexpr unsigned kLongLengthCode = 63;  // followed by 8 more bits of length
constexpr unsigned kMaxRun = 16;          // lengths per tree-description byte

// Huffman code lengths of every symbol (each counts once more than it
// occurs, so all get a code and the code is complete), with the counts
// evened out until no code is longer than maxLength.
std::vector<unsigned> CodeLengths(std::vector<std::uint64_t> counts,
                                  unsigned maxLength) {
  for (std::uint64_t& c : counts) ++c;
  for (;;) {
    const std::size_t n = counts.size();
    std::vector<std::size_t> parent(2 * n - 1, 0);
    using Node = std::pair<std::uint64_t, std::size_t>;  // weight, index
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
    for (std::size_t i = 0; i < n; ++i) queue.push({counts[i], i});
    for (std::size_t next = n; queue.size() > 1; ++next) {
      const Node a = queue.top();
      queue.pop();
      const Node b = queue.top();
      queue.pop();
      parent[a.second] = parent[b.second] = next;
      queue.push({a.first + b.first, next});
    }
    const std::size_t root = 2 * n - 2;
    std::vector<unsigned> lengths(n, 0);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t node = i; node != root; node = parent[node])
        ++lengths[i];
    if (*std::max_element(lengths.begin(), lengths.end()) <= maxLength)
      return lengths;
    for (std::uint64_t& c : counts)
      c = (c + 1) / 2;  // all ones at last: a flat code
  }
}

// The tree as sent: a byte holding the number of bytes that follow, less
// one; then per run of equal lengths (in symbol order, at most 16) the run
// length less one in the high nibble and the code length less one in the
// low nibble.
std::string TreeDescription(const std::vector<unsigned>& lengths) {
  std::string runs;
  for (std::size_t i = 0; i < lengths.size();) {
    std::size_t run = 1;
    while (run < kMaxRun && i + run < lengths.size() &&
           lengths[i + run] == lengths[i])
      ++run;
    runs += static_cast<char>((run - 1) << 4 | (lengths[i] - 1));
    i += run;
  }
  return static_cast<char>(runs.size() - 1) + runs;
}

// The codes of APPNOTE 5.3.8: lengths sorted ascending (stable), codes
// handed out from the last entry backwards in steps of 2^(16 - length),
// then every code's 16 bits reversed so that it is sent least significant
// bit first. Returned as the bits to send, in their order.
std::vector<std::uint32_t> ShannonFanoCodes(
    const std::vector<unsigned>& lengths) {
  std::vector<std::size_t> order(lengths.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(
      order.begin(), order.end(),
      [&](std::size_t a, std::size_t b) { return lengths[a] < lengths[b]; });
  std::vector<std::uint32_t> codes(lengths.size(), 0);
  std::uint32_t code = 0;
  std::uint32_t increment = 0;
  unsigned lastLength = 0;
  for (std::size_t k = order.size(); k-- > 0;) {
    const std::size_t symbol = order[k];
    code += increment;
    if (lengths[symbol] != lastLength) {
      lastLength = lengths[symbol];
      increment = 1u << (16 - lastLength);
    }
    std::uint32_t reversed = 0;
    for (unsigned bit = 0; bit < 16; ++bit)
      reversed |= ((code >> bit) & 1u) << (15 - bit);
    codes[symbol] = reversed;
  }
  return codes;
}

struct TTree {
  std::vector<unsigned> Lengths;
  std::vector<std::uint32_t> Codes;
  void Put(BitWriter& out, unsigned symbol) const {
    out.Put(Codes[symbol], Lengths[symbol]);
  }
};

TTree MakeTree(const std::vector<std::uint64_t>& counts, unsigned maxLength) {
  TTree tree;
  tree.Lengths = CodeLengths(counts, maxLength);
  tree.Codes = ShannonFanoCodes(tree.Lengths);
  return tree;
}

}  // namespace

std::uint16_t ImplodeFlags(const TImplodeChoices& c) {
  return static_cast<std::uint16_t>((c.LargeDictionary ? 0x02 : 0) |
                                    (c.LiteralTree ? 0x04 : 0));
}

std::string ImplodeEncode(const std::string& data, const TImplodeChoices& c) {
  const unsigned lowBits = c.LargeDictionary ? 7 : 6;
  const std::uint32_t minLength = c.LiteralTree ? 3 : 2;
  TLzChoices lz;
  lz.Window = 64u << lowBits;
  lz.MinLength = minLength;
  const std::uint32_t longest = minLength + kLongLengthCode + 255;
  lz.MaxLength = c.MaxMatchLength != 0
                     ? std::clamp(c.MaxMatchLength, minLength, longest)
                     : longest;
  lz.ZerosBeforeStart = c.ZerosBeforeStart;
  const std::vector<TLzToken> tokens = ParseMatches(data, lz);

  std::vector<std::uint64_t> literalCounts(kLiteralSymbols, 0);
  std::vector<std::uint64_t> lengthCounts(kMatchSymbols, 0);
  std::vector<std::uint64_t> distanceCounts(kMatchSymbols, 0);
  auto lengthCode = [&](const TLzToken& t) {
    return std::min<std::uint32_t>(t.Length - minLength, kLongLengthCode);
  };
  for (const TLzToken& t : tokens) {
    if (t.Length == 0) {
      ++literalCounts[t.Literal];
    } else {
      ++lengthCounts[lengthCode(t)];
      ++distanceCounts[(t.Distance - 1) >> lowBits];
    }
  }
  const unsigned maxLength = std::clamp(c.MaxCodeLength, 8u, 16u);
  const TTree literals = MakeTree(literalCounts, maxLength);
  const TTree lengths = MakeTree(lengthCounts, maxLength);
  const TTree distances = MakeTree(distanceCounts, maxLength);

  std::string out = (c.LiteralTree ? TreeDescription(literals.Lengths) : "") +
                    TreeDescription(lengths.Lengths) +
                    TreeDescription(distances.Lengths);
  BitWriter bits;
  for (const TLzToken& t : tokens) {
    if (t.Length == 0) {
      bits.Put(1, 1);
      if (c.LiteralTree)
        literals.Put(bits, t.Literal);
      else
        bits.Put(t.Literal, 8);
      continue;
    }
    const std::uint32_t distance = t.Distance - 1;
    bits.Put(0, 1).Put(distance & ((1u << lowBits) - 1), lowBits);
    distances.Put(bits, distance >> lowBits);
    const std::uint32_t code = lengthCode(t);
    lengths.Put(bits, code);
    if (code == kLongLengthCode)
      bits.Put(t.Length - minLength - kLongLengthCode, 8);
  }
  return out + bits.Bytes();
}

}  // namespace ziptest
