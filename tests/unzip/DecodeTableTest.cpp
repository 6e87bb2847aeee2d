// BuildDecodeTable: every code of random complete and incomplete codes is
// found by a table walk with the right symbol and length, unused code space
// is invalid, and malformed length lists are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "unzip/DecodeTable.h"

namespace {

using unzip::TDecodeEntry;
using unzip::TDecodeTable;

// Looks up the code whose first bit is bit 0 of `bits`; returns the final
// entry and the total bits it consumed.
TDecodeEntry Walk(const TDecodeTable& tree, unsigned rootBits,
                  std::uint32_t bits, unsigned& used) {
  TDecodeEntry e = tree.Entries[bits & ((1u << rootBits) - 1)];
  used = 0;
  if (e.Operation > unzip::kOpLinkBase && e.Operation <= unzip::kOpLinkLast) {
    used = e.Bits;
    const unsigned subBits = e.Operation - unzip::kOpLinkBase;
    e = tree.Entries.at(e.Value + ((bits >> used) & ((1u << subBits) - 1)));
  }
  used += e.Bits;
  return e;
}

// Canonical codes of RFC 1951 section 3.2.2, bit-reversed for LSB-first
// reading.
std::vector<std::uint32_t> ReversedCodes(
    const std::vector<std::uint16_t>& lengths) {
  std::vector<std::uint32_t> codes(lengths.size());
  std::uint32_t code = 0;
  for (unsigned length = 1; length <= 16; ++length) {
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      if (lengths[s] != length) continue;
      std::uint32_t reversed = 0;
      for (unsigned i = 0; i < length; ++i)
        reversed |= ((code >> i) & 1u) << (length - 1 - i);
      codes[s] = reversed;
      ++code;
    }
    code <<= 1;
  }
  return codes;
}

// A complete code of n symbols: start from two codes of length 1 and split
// random codes until there are n, then shuffle and sprinkle unused symbols.
std::vector<std::uint16_t> RandomCompleteLengths(std::mt19937& rng, unsigned n,
                                                 unsigned maxLength,
                                                 unsigned unused) {
  std::vector<std::uint16_t> lengths = {1, 1};
  while (lengths.size() < n) {
    const std::size_t pick = rng() % lengths.size();
    if (lengths[pick] >= maxLength) continue;
    ++lengths[pick];
    lengths.push_back(lengths[pick]);
  }
  lengths.insert(lengths.end(), unused, 0);
  std::shuffle(lengths.begin(), lengths.end(), rng);
  return lengths;
}

void ExpectEveryCodeDecodes(const std::vector<std::uint16_t>& lengths,
                            unsigned requestedBits, int expectedResult) {
  TDecodeTable* tree = nullptr;
  unsigned bits = requestedBits;
  ASSERT_EQ(unzip::BuildDecodeTable(lengths.data(),
                                    static_cast<unsigned>(lengths.size()),
                                    static_cast<unsigned>(lengths.size()),
                                    nullptr, nullptr, bits, tree),
            expectedResult);
  ASSERT_NE(tree, nullptr);
  const unsigned longest = *std::max_element(lengths.begin(), lengths.end());
  const unsigned shortest = *std::min_element(
      lengths.begin(), lengths.end(),
      [](auto a, auto b) { return (a == 0 ? 99 : a) < (b == 0 ? 99 : b); });
  EXPECT_EQ(bits, std::clamp(requestedBits, shortest, longest));
  const std::vector<std::uint32_t> codes = ReversedCodes(lengths);
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    if (lengths[s] == 0) continue;
    // Bits beyond the code must not matter.
    for (std::uint32_t tail : {0u, 0xFFFFu, 0x5A5Au}) {
      unsigned used = 0;
      const TDecodeEntry e =
          Walk(*tree, bits, codes[s] | tail << lengths[s], used);
      ASSERT_EQ(e.Value, s) << "symbol " << s;
      ASSERT_EQ(used, lengths[s]) << "symbol " << s;
      ASSERT_EQ(e.Operation,
                s < 256 ? unzip::kOpLiteral : unzip::kOpEndOfBlock);
    }
  }
  unzip::FreeDecodeTable(tree);
  EXPECT_EQ(tree, nullptr);
}

TEST(DecodeTableTest, RandomCompleteCodesDecodeEverySymbol) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 200; ++round) {
    const unsigned n = 2 + rng() % 286;
    const unsigned maxLength = 9 + rng() % 8;  // 9..16
    const auto lengths = RandomCompleteLengths(rng, n, maxLength, rng() % 20);
    const unsigned requested = 1 + rng() % 12;
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectEveryCodeDecodes(lengths, requested, unzip::kTableComplete);
  }
}

TEST(DecodeTableTest, IncompleteCodesDecodeTheirCodesAndMarkTheRestInvalid) {
  std::mt19937 rng(777);
  for (int round = 0; round < 100; ++round) {
    auto lengths = RandomCompleteLengths(rng, 3 + rng() % 100, 15, 0);
    // Dropping one code of length >= 2 leaves its code space unused.
    auto victim = std::find_if(lengths.begin(), lengths.end(),
                               [](auto l) { return l >= 2; });
    ASSERT_NE(victim, lengths.end());
    *victim = 0;
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectEveryCodeDecodes(lengths, 7, unzip::kTableIncomplete);
  }
}

TEST(DecodeTableTest, UnusedCodeSpaceIsInvalidAtEveryLevel) {
  // Codes: symbol 0 "0" (1 bit), symbol 1 "10" (2 bits), symbol 2 "1100"
  // (4 bits); "1101" and "111x" are unused. First level 2 bits.
  const std::uint16_t lengths[] = {1, 2, 4};
  TDecodeTable* tree = nullptr;
  unsigned bits = 2;
  ASSERT_EQ(
      unzip::BuildDecodeTable(lengths, 3, 3, nullptr, nullptr, bits, tree),
      unzip::kTableIncomplete);
  unsigned used = 0;
  // Reading LSB first, code "1101" arrives as bits 1,1,0,1 = 0b1011.
  EXPECT_EQ(Walk(*tree, bits, 0b1011, used).Operation, unzip::kOpInvalid);
  EXPECT_EQ(Walk(*tree, bits, 0b0011, used).Value, 2);
  EXPECT_EQ(Walk(*tree, bits, 0b0111, used).Operation, unzip::kOpInvalid);
  unzip::FreeDecodeTable(tree);
}

TEST(DecodeTableTest, LengthListVerdicts) {
  struct Case {
    const char* what;
    std::vector<std::uint16_t> lengths;
    unsigned simple;
    bool withBase;
    int result;
    unsigned bitsOut;
    bool tree;
  };
  const Case cases[] = {
      {"all zero: empty tree",
       {0, 0, 0},
       3,
       false,
       unzip::kTableComplete,
       0,
       false},
      {"one code of length 1 counts as complete",
       {0, 1, 0},
       3,
       false,
       unzip::kTableComplete,
       1,
       true},
      {"two codes of length 1",
       {1, 1},
       2,
       false,
       unzip::kTableComplete,
       1,
       true},
      {"incomplete", {1, 2}, 2, false, unzip::kTableIncomplete, 2, true},
      {"over-subscribed", {1, 1, 1}, 3, false, unzip::kTableInvalid, 7, false},
      {"length above 16", {1, 17}, 2, false, unzip::kTableInvalid, 7, false},
      {"coded symbol at or above s without base values",
       {1, 1},
       1,
       false,
       unzip::kTableInvalid,
       7,
       false},
      {"base values make it valid",
       {1, 1},
       1,
       true,
       unzip::kTableComplete,
       1,
       true},
  };
  const std::uint16_t base[] = {10, 20};
  const std::uint8_t extra[] = {3, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDecodeTable* tree = nullptr;
    unsigned bits = 7;
    EXPECT_EQ(unzip::BuildDecodeTable(c.lengths.data(),
                                      static_cast<unsigned>(c.lengths.size()),
                                      c.simple, c.withBase ? base : nullptr,
                                      c.withBase ? extra : nullptr, bits, tree),
              c.result);
    if (c.result != unzip::kTableInvalid) {
      EXPECT_EQ(bits, c.bitsOut);
    }
    EXPECT_EQ(tree != nullptr, c.tree);
    if (c.withBase && tree != nullptr) {
      unsigned used = 0;
      const TDecodeEntry e =
          Walk(*tree, bits, 1, used);  // code "1": symbol 1 = s + 0
      EXPECT_EQ(e.Operation, 3);
      EXPECT_EQ(e.Value, 10);
    }
    unzip::FreeDecodeTable(tree);
  }
}

}  // namespace
