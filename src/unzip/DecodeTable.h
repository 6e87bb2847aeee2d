// Multi-level lookup tables for prefix codes given by code lengths: the
// canonical codes of RFC 1951 section 3.2.2, used by Deflate and Implode.
// Callers: DecodeDeflated, DecodeImploded, tests.
//
// A tree is one heap block: the first-level table of 2^bits entries,
// followed by its sub-tables. A code of length len <= bits fills every
// first-level entry whose low len bits are its bit-reversed code; a longer
// code goes through a link to a sub-table indexed by the bits that follow.
// Two levels suffice: a sub-table covers all codes of one first-level
// prefix, up to the longest code (16 bits).
#pragma once

#include <cstdint>
#include <vector>

namespace unzip {

// One table entry, 4 bytes:
//   Operation  0..14  base value in Value, plus that many extra bits to read
//              15     end of block
//              16     literal, the byte in Value
//              17..32 link: Value is the index of a sub-table of
//                     2^(Operation - 16) entries in the same tree, indexed by
//                     the next (Operation - 16) bits
//              99     no code ends here: invalid data
//   Bits       bits this entry consumes at its own level (1..16)
//   Value      literal, base value, or sub-table index
struct TDecodeEntry {
  std::uint8_t Operation;
  std::uint8_t Bits;
  std::uint16_t Value;
};
static_assert(sizeof(TDecodeEntry) == 4, "entries are packed into 32 bits");

constexpr std::uint8_t kOpEndOfBlock = 15;
constexpr std::uint8_t kOpLiteral = 16;
constexpr std::uint8_t kOpLinkBase = 16;  // link ops are 16 + sub-table bits
constexpr std::uint8_t kOpLinkLast = 32;
constexpr std::uint8_t kOpInvalid = 99;

// The longest code length any method uses (Implode's 16; Deflate's 15).
constexpr unsigned kMaxCodeLength = 16;

struct TDecodeTable {
  std::uint32_t EntryCount = 0;
  std::vector<TDecodeEntry> Entries;  // first level, then the sub-tables
};

// BuildDecodeTable results.
constexpr int kTableComplete = 0;
constexpr int kTableIncomplete =
    1;  // code space left over: those entries are op 99
constexpr int kTableInvalid =
    2;  // length > 16, over-subscribed, or no base value

// lengths[0..n): code length per symbol, 0 = no code. Symbols below s are
// simple (literal, or end of block from 256 on); symbol s + i takes base[i]
// and extra[i] (extra absent: 0 extra bits; base absent: invalid input).
// bits: the requested first-level size in, the one used out (raised to the
// shortest code, lowered to the longest; 0 for an empty tree). tree receives
// the tree, or null when every length is 0 or the result is 2.
int BuildDecodeTable(const std::uint16_t* lengths, unsigned n, unsigned s,
                     const std::uint16_t* base, const std::uint8_t* extra,
                     unsigned& bits, TDecodeTable*& tree);

// Releases a tree; accepts null. Sets the pointer to null.
void FreeDecodeTable(TDecodeTable*& tree);

}  // namespace unzip
