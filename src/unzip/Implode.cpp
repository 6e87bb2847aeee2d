// DecodeImploded and ReadImplodeTree: method 6, Imploding (APPNOTE 5.3).
// A member is two or three Shannon-Fano trees (literal tree only with flag
// bit 2), then a bit stream of literals and (distance, length) matches into
// a 4 KiB or 8 KiB dictionary (flag bit 1).
//
// The trees' codes are the canonical codes of the same lengths with every
// bit inverted, so they are looked up in ordinary decode tables with the
// complement of the pending bits.
//
// As in Deflate, a fast loop decodes with a 64-bit local bit buffer
// straight from the input read ahead (FastBitReader.h), several literals
// per refill, while worst-case margins hold, and the careful loop through
// the bit reader does the rest.
#include "unzip/BitReader.h"
#include "unzip/DecodeTable.h"
#include "unzip/Decoders.h"
#include "unzip/FastBitReader.h"
#include "unzip/MatchCopy.h"
#include "unzip/OutputWindow.h"
#include "unzip/SymbolLookup.h"

namespace unzip {
namespace {

constexpr unsigned kLiteralCodes = 256;
constexpr unsigned kLengthDistanceCodes = 64;
// First-level table sizes; a distance tree of a large member gets one bit
// more, which changes only the speed.
constexpr unsigned kLiteralBits = 9;
constexpr unsigned kLengthBits = 7;
constexpr unsigned kDistanceBits = 7;
constexpr unsigned kLargeDistanceBits = 8;
constexpr std::int32_t kLargeMemberSize = 200000;
// Length code 63 is followed by 8 more bits added to its base.
constexpr std::uint8_t kLongLengthExtraBits = 8;
constexpr std::uint32_t kInvertBits = 0xFFFFFFFFu;

// The longest match: base 3 (with a literal tree) + code 63 + 8 extra bits.
constexpr std::uint32_t kMaxMatch = 3 + 63 + 255;
// Bits one symbol needs at most: the flag bit, then 7 plain distance bits,
// a 16-bit distance code, a 16-bit length code and 8 extra bits.
constexpr unsigned kMaxSymbolBits = 1 + 7 + 16 + 16 + 8;
static_assert(kMaxSymbolBits <= kFastBitsAfterRefill, "one refill per match");
// A fast-loop step decodes up to three literals from one refill (at most
// the flag bit and a 16-bit code each), or up to two and then a match
// after a second refill.
constexpr unsigned kLiteralsPerStep = 3;
static_assert(kLiteralsPerStep * (1 + 16) <= kFastBitsAfterRefill,
              "literals of one refill");
// Fast-loop margins, tested once per step. Input: two refills, the first
// advancing the read pointer by at most 7 bytes, each loading 8. Output:
// two literals and a whole match before the end of the window.
constexpr std::int32_t kFastInputMargin = kFastRefillAdvance + kFastRefillBytes;
constexpr std::uint32_t kFastOutputMargin = kLiteralsPerStep - 1 + kMaxMatch;

struct TImplodeTrees {
  TDecodeTable* Literal = nullptr;
  TDecodeTable* Length = nullptr;
  TDecodeTable* Distance = nullptr;
  ~TImplodeTrees() {
    FreeDecodeTable(Literal);
    FreeDecodeTable(Length);
    FreeDecodeTable(Distance);
  }
};

// Reads one tree description and builds it; only a complete code will do.
bool ReadTree(unsigned codes, const std::uint16_t* base,
              const std::uint8_t* extra, unsigned& bits, TDecodeTable*& tree) {
  std::uint16_t lengths[kLiteralCodes];
  if (ReadImplodeTree(lengths, codes) != kUnzipOk) return false;
  const unsigned s = base == nullptr ? codes : 0;
  return BuildDecodeTable(lengths, codes, s, base, extra, bits, tree) ==
             kTableComplete &&
         tree != nullptr;
}

struct TImplodeCoding {
  const TImplodeTrees& Trees;
  unsigned LiteralBits, LengthBits, DistanceBits, LowDistanceBits;
};

// The fast loop; false when it met an invalid code.
bool DecodeImplodedFast(const TImplodeCoding& c, std::uint32_t& position,
                        std::int64_t& remaining) {
  TFastBitReader in(kFastInputMargin);
  std::uint8_t* const window = UnzipState.Window;
  const TDecodeEntry* const literalTable =
      c.Trees.Literal != nullptr ? c.Trees.Literal->Entries.data() : nullptr;
  const TDecodeEntry* const lengths = c.Trees.Length->Entries.data();
  const TDecodeEntry* const distances = c.Trees.Distance->Entries.data();
  std::uint32_t pos = position;
  bool valid = true;
  while (remaining > 0 && in.Room() && pos <= kWindowSize - kFastOutputMargin) {
    if (in.PastBlock()) {
      in.EnterNextBlock();
      if (UnzipState.AbortFlag) break;
    }
    in.Refill();
    // Literals while they come, up to kLiteralsPerStep; before each one
    // after the first, the tests of the loop's top once more (the member's
    // end, the input block's end).
    unsigned literalCount = 0;
    bool stepDone = false;
    while (in.Peek(1) != 0) {
      in.Consume(1);
      if (literalTable != nullptr) {
        const TDecodeEntry e =
            in.Lookup(literalTable, c.LiteralBits, kInvertBits);
        if (e.Operation == kOpInvalid) {
          valid = false;
          break;
        }
        in.Consume(e.Bits);
        window[pos++] = static_cast<std::uint8_t>(e.Value);
      } else {
        window[pos++] = static_cast<std::uint8_t>(in.Take(8));
      }
      --remaining;
      if (++literalCount == kLiteralsPerStep || remaining <= 0 ||
          in.PastBlock()) {
        stepDone = true;
        break;
      }
    }
    if (!valid) break;
    if (stepDone) continue;
    if (literalCount != 0) in.Refill();  // the match's bits
    in.Consume(1);
    const std::uint32_t low = in.Take(c.LowDistanceBits);
    const TDecodeEntry d = in.Lookup(distances, c.DistanceBits, kInvertBits);
    if (d.Operation == kOpInvalid) {
      valid = false;
      break;
    }
    in.Consume(d.Bits);
    const TDecodeEntry l = in.Lookup(lengths, c.LengthBits, kInvertBits);
    if (l.Operation == kOpInvalid) {
      valid = false;
      break;
    }
    in.Consume(l.Bits);
    const std::uint32_t length = l.Value + in.Take(l.Operation);
    CopyMatchNoFlush(window, kWindowSize, pos, low + d.Value, length);
    pos += length;
    remaining -= length;
  }
  position = pos;
  return valid;
}

}  // namespace

TUnzipResult ReadImplodeTree(std::uint16_t* lengths, unsigned expected) {
  const unsigned entries = FetchInputByte() + 1u;
  unsigned filled = 0;
  for (unsigned i = 0; i < entries; ++i) {
    const std::uint8_t packed = FetchInputByte();
    const unsigned length = (packed & 0x0Fu) + 1;
    const unsigned repeat = (packed >> 4) + 1u;
    if (filled + repeat > expected) return kUnzipBadData;
    for (unsigned k = 0; k < repeat; ++k)
      lengths[filled++] = static_cast<std::uint16_t>(length);
  }
  return filled == expected ? kUnzipOk : kUnzipBadData;
}

TUnzipResult DecodeImploded() {
  TUnzipState& s = UnzipState;
  EmptyInput();
  const bool largeDictionary = (s.MemberFlags & kFlagImplode8K) != 0;
  const bool literalTree = (s.MemberFlags & kFlagImplodeLiterals) != 0;

  // The shortest match is 3 with a literal tree, 2 without; distances count
  // in units of the plain low bits (7 for 8 KiB, 6 for 4 KiB).
  std::uint16_t lengthBase[kLengthDistanceCodes];
  std::uint8_t lengthExtra[kLengthDistanceCodes];
  std::uint16_t distanceBase[kLengthDistanceCodes];
  const unsigned lowDistanceBits = largeDictionary ? 7 : 6;
  for (unsigned code = 0; code < kLengthDistanceCodes; ++code) {
    lengthBase[code] = static_cast<std::uint16_t>((literalTree ? 3 : 2) + code);
    lengthExtra[code] = 0;
    distanceBase[code] =
        static_cast<std::uint16_t>(1 + (code << lowDistanceBits));
  }
  lengthExtra[kLengthDistanceCodes - 1] = kLongLengthExtraBits;

  TImplodeTrees trees;
  unsigned literalBits = kLiteralBits;
  unsigned lengthBits = kLengthBits;
  unsigned distanceBits =
      s.CompressedSize > kLargeMemberSize ? kLargeDistanceBits : kDistanceBits;
  if (literalTree &&
      !ReadTree(kLiteralCodes, nullptr, nullptr, literalBits, trees.Literal))
    return kUnzipBadData;
  if (!ReadTree(kLengthDistanceCodes, lengthBase, lengthExtra, lengthBits,
                trees.Length))
    return kUnzipBadData;
  if (!ReadTree(kLengthDistanceCodes, distanceBase, nullptr, distanceBits,
                trees.Distance))
    return kUnzipBadData;

  EmptyBitReader();
  std::int64_t remaining = s.UncompressedSize;
  std::uint32_t position = 0;
  const TImplodeCoding coding{trees, literalBits, lengthBits, distanceBits,
                              lowDistanceBits};
  while (remaining > 0 && !s.AbortFlag && !s.InputExhausted) {
    if (ReadAheadInputEnd() - (s.Input + s.InputPosition) >= kFastInputMargin &&
        position <= kWindowSize - kFastOutputMargin) {
      if (!DecodeImplodedFast(coding, position, remaining))
        return kUnzipBadData;
      if (position == kWindowSize) {
        if (!WriteWindow(kWindowSize)) return kUnzipWriteError;
        position = 0;
      }
      continue;
    }
    if (ReadBits(1) != 0) {
      std::uint8_t byte;
      if (literalTree) {
        const TDecodeEntry e =
            DecodeEntry(*trees.Literal, literalBits, kInvertBits);
        if (e.Operation == kOpInvalid) return kUnzipBadData;
        byte = static_cast<std::uint8_t>(e.Value);
      } else {
        byte = static_cast<std::uint8_t>(ReadBits(8));
      }
      if (!PutByte(s.Window, kWindowSize, position, byte))
        return kUnzipWriteError;
      --remaining;
      continue;
    }
    const std::uint32_t low = ReadBits(lowDistanceBits);
    const TDecodeEntry d =
        DecodeEntry(*trees.Distance, distanceBits, kInvertBits);
    if (d.Operation == kOpInvalid) return kUnzipBadData;
    const std::uint32_t distance = low + d.Value;
    const TDecodeEntry l = DecodeEntry(*trees.Length, lengthBits, kInvertBits);
    if (l.Operation == kOpInvalid) return kUnzipBadData;
    const std::uint32_t length = l.Value + ReadBits(l.Operation);
    if (!CopyMatch(s.Window, kWindowSize, position, distance, length))
      return kUnzipWriteError;
    remaining -= length;
  }
  if (s.AbortFlag) return kUnzipAborted;
  if (!WriteWindow(position)) return kUnzipWriteError;
  return s.InputExhausted ? kUnzipReadError : kUnzipOk;
}

}  // namespace unzip
