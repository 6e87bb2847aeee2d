// Deflate's codes as tables (RFC 1951): the base values and extra bits of
// lengths and distances (section 3.2.5), the fixed code (section 3.2.6),
// built once, and the packed tables of the fast loop.
// Callers: DecodeDeflated; tests.
#pragma once

#include <cstdint>
#include <vector>

#include "unzip/DecodeTable.h"

namespace unzip {

// A dynamic block describes up to HLIT + 257 = 31 + 257 literal/length
// codes and HDIST + 1 = 31 + 1 distance codes (5-bit counts).
constexpr unsigned kMaxLiteralCodes = 31 + 257;
constexpr unsigned kMaxDistanceCodes = 31 + 1;
constexpr unsigned kLengthCodes = kMaxLiteralCodes - 257;  // 257..287
constexpr unsigned kDistanceCodes = kMaxDistanceCodes;     // 0..31
static_assert(kLengthCodes == 31 && kDistanceCodes == 32, "RFC 1951 3.2.7");

// First-level bits of the literal/length tables, fixed and dynamic: the
// fixed code's longest (RFC 1951 section 3.2.6), so that none of its codes
// needs a second lookup.
constexpr unsigned kLiteralFirstLevelBits = 9;

// Base values and extra bits, indexed by code - 257 (lengths) or by code
// (distances); sized for the larger of the two. Codes 286, 287 (length) and
// 30, 31 (distance) can be described by a dynamic block but never occur in
// valid data: their extra bits are kOpInvalid.
struct TBaseTable {
  std::uint16_t Base[kDistanceCodes];
  std::uint8_t Extra[kDistanceCodes];
};
static_assert(kLengthCodes <= kDistanceCodes, "one table shape serves both");
extern const TBaseTable kLengthTable;
extern const TBaseTable kDistanceTable;

// One fast-loop table entry, 32 bits, made from a TDecodeEntry:
//   bits  0..7   bits to consume: the code's, plus the extra bits of a
//                length or distance; both codes of a literal pair; a
//                link's first-level bits
//   bits  8..11  lengths and distances: the code's own bits, where the
//                extra bits start; links: the sub-table's index bits;
//                literals: bit 8 set when the entry holds two literals
//   bit  12      invalid code (op 99); consumes nothing
//   bit  13      literal: the first byte in bits 16..23, the last in
//                24..31 (the same byte when there is one)
//   bit  14      link: the sub-table starts at the index in bits 16..31
//   bit  15      end of block
//   bits 16..31  the base value of a length or distance
// Without bits 12..15 the entry is a length or distance. The literal test
// comes first because literals are the commonest symbol; a literal and
// its extra byte go out with two stores and no branch. The extra bits of
// a length or distance are the low "bits to consume" bits of the buffer
// shifted right by the code's bits, so one lookup yields the whole value.
constexpr std::uint32_t kFastPair = 1u << 8;
constexpr std::uint32_t kFastInvalid = 1u << 12;
constexpr std::uint32_t kFastLiteral = 1u << 13;
constexpr std::uint32_t kFastLink = 1u << 14;
constexpr std::uint32_t kFastEndOfBlock = 1u << 15;

struct TFastTable {
  std::vector<std::uint32_t> Entries;  // the tree's entries, one for one
  unsigned RootBits = 0;
};

// The fast form of a tree built with first-level bits rootBits; a null
// tree gives a table whose one entry is invalid. With pairLiterals, a
// first-level literal whose code leaves room for a whole second literal
// code within the first level's bits holds both.
void MakeFastTable(const TDecodeTable* tree, unsigned rootBits,
                   bool pairLiterals, TFastTable& table);

// The fixed code of block type 1, built on first use and kept.
struct TFixedCode {
  TDecodeTable* Literal = nullptr;
  TDecodeTable* Distance = nullptr;
  unsigned LiteralBits = 0;
  unsigned DistanceBits = 0;
  TFastTable FastLiteral;
  TFastTable FastDistance;
};
const TFixedCode& FixedCode();

}  // namespace unzip
