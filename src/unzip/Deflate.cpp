// DecodeDeflated: method 8, the Deflate format of RFC 1951.
//
// Two paths decode the codes of fixed and dynamic blocks. The careful path
// takes one symbol at a time through the bit reader (BitReader.h), which
// refills the 2048-byte input block as needed. The fast path decodes with a
// 64-bit local bit buffer straight from the input read ahead, entering each
// input block as the careful path would (FastBitReader.h), and lets the
// window run past its end within a step (MatchCopy.h). It runs only while
// both worst-case margins below hold, so it needs no bounds test per
// symbol; it tests the abort flag after each input block it enters, which
// is the same as testing it before every symbol, as the flag changes only
// there.
#include <cstring>

#include "unzip/BitReader.h"
#include "unzip/DecodeTable.h"
#include "unzip/Decoders.h"
#include "unzip/DeflateTables.h"
#include "unzip/FastBitReader.h"
#include "unzip/MatchCopy.h"
#include "unzip/OutputWindow.h"
#include "unzip/SymbolLookup.h"

namespace unzip {
namespace {

// First-level table sizes of dynamic blocks (and kLiteralFirstLevelBits).
constexpr unsigned kDynamicDistanceBits = 6;
constexpr unsigned kCodeLengthBits = 7;

// The longest match (RFC 1951 section 3.2.5).
constexpr std::uint32_t kMaxMatch = 258;
// One fast-loop step decodes up to three first-level literal entries (each
// one or two literals), or up to two and then a length/distance pair or a
// literal through a sub-table.
constexpr unsigned kLiteralEntriesPerStep = 3;
// Bits per first-level literal entry at most (a pair fits the first level);
// per length/distance pair at most: a 15-bit length code, 5 extra bits, a
// 15-bit distance code, 13 extra bits.
constexpr unsigned kMaxFirstLevelBits = kLiteralFirstLevelBits;
constexpr unsigned kMaxPairBits = 15 + 5 + 15 + 13;
// A refill leaves enough bits for three literal entries and the first
// level of the next code without another refill, or for one whole pair
// after one.
static_assert(kLiteralEntriesPerStep * kMaxFirstLevelBits +
                      kMaxFirstLevelBits <=
                  kFastBitsAfterRefill,
              "three literal entries per refill");
static_assert(kMaxPairBits <= kFastBitsAfterRefill, "one refill per pair");
// Fast-path margins, tested once per step. Output: a step starts before
// the window's end and writes at most two literal entries of two bytes and
// a longest match, or three literal entries. Input: a step refills at most
// twice; the first advances the read pointer by at most 7 bytes and each
// loads 8 bytes, which must lie in the input read ahead.
constexpr std::uint32_t kMaxStepOutput = 2 * 2 + kMaxMatch;
static_assert(kMaxStepOutput >= kLiteralEntriesPerStep * 2,
              "the match step writes most");
static_assert(kMaxStepOutput < kWindowSlack, "a step stays within the slack");
constexpr std::int32_t kFastInputMargin = kFastRefillAdvance + kFastRefillBytes;

enum class FastExit { kMargin, kEndOfBlock, kBadData, kWriteError };

// The value of a length or distance entry; consumes its code and extra bits.
inline std::uint32_t TakeBaseValue(TFastBitReader& in, std::uint32_t e) {
  const std::uint64_t bits = in.Bits();
  in.ConsumeEntry(e);
  const std::uint64_t codeAndExtra =
      bits & ((std::uint64_t{1} << (e & 0xFF)) - 1);
  return (e >> 16) +
         static_cast<std::uint32_t>(codeAndExtra >> ((e >> 8) & 0xF));
}

// The sub-table entry that a link entry leads to; consumes the link's bits.
inline std::uint32_t FollowLink(TFastBitReader& in, const std::uint32_t* table,
                                std::uint32_t e) {
  in.ConsumeEntry(e);
  return table[(e >> 16) + (in.Bits() & ((1u << ((e >> 8) & 0xF)) - 1))];
}

// Stores the one or two literals of a literal entry and consumes them.
inline void PutLiterals(TFastBitReader& in, std::uint32_t e,
                        std::uint8_t* window, std::uint32_t& pos) {
  in.ConsumeEntry(e);
  const std::uint32_t second = (e >> 8) & 1;
  window[pos] = static_cast<std::uint8_t>(e >> 16);
  window[pos + second] = static_cast<std::uint8_t>(e >> 24);
  pos += 1 + second;
}

// The fast loop (see the file comment). A step takes the literal entries of
// the first level (at most 9 bits each) while they come, up to three; a
// code through a sub-table (up to 15 bits) ends the run: a literal one is
// stored alone, a length is decoded with its distance.
FastExit DecodeCodesFast(const TFastTable& lit, const TFastTable& dist,
                         std::uint32_t& position) {
  TFastBitReader in(kFastInputMargin);
  std::uint8_t* const window = UnzipState.Window;
  const std::uint32_t* const litTable = lit.Entries.data();
  const std::uint32_t* const distTable = dist.Entries.data();
  const std::uint32_t litMask = (1u << lit.RootBits) - 1;
  const std::uint32_t distMask = (1u << dist.RootBits) - 1;
  std::uint32_t pos = position;
  FastExit exit = FastExit::kMargin;

  for (;;) {
    if (pos >= kWindowSize && !FlushWindowPastEnd(window, kWindowSize, pos)) {
      exit = FastExit::kWriteError;
      break;
    }
    if (!in.Room()) break;
    if (in.PastBlock()) {
      in.EnterNextBlock();
      if (UnzipState.AbortFlag) break;
    }
    in.Refill();
    std::uint32_t e = litTable[in.Bits() & litMask];
    if ((e & kFastLiteral) != 0) {
      PutLiterals(in, e, window, pos);
      e = litTable[in.Bits() & litMask];
      if ((e & kFastLiteral) != 0) {
        PutLiterals(in, e, window, pos);
        e = litTable[in.Bits() & litMask];
        if ((e & kFastLiteral) != 0) {
          PutLiterals(in, e, window, pos);
          continue;
        }
      }
      // The code in e is still pending; top up the bits for a whole pair.
      in.Refill();
    }
    if ((e & kFastLink) != 0) {
      e = FollowLink(in, litTable, e);
      if ((e & kFastLiteral) != 0) {
        PutLiterals(in, e, window, pos);
        continue;
      }
    }
    if ((e & (kFastEndOfBlock | kFastInvalid)) != 0) {
      if ((e & kFastInvalid) != 0) {
        exit = FastExit::kBadData;
        break;
      }
      in.ConsumeEntry(e);
      exit = FastExit::kEndOfBlock;
      break;
    }
    const std::uint32_t length = TakeBaseValue(in, e);
    std::uint32_t d = distTable[in.Bits() & distMask];
    if ((d & kFastLink) != 0) d = FollowLink(in, distTable, d);
    if ((d & kFastInvalid) != 0) {
      exit = FastExit::kBadData;
      break;
    }
    const std::uint32_t distance = TakeBaseValue(in, d);
    CopyMatchNoFlush(window, kWindowSize, pos, distance, length);
    pos += length;
  }
  if (pos >= kWindowSize && exit != FastExit::kWriteError &&
      !FlushWindowPastEnd(window, kWindowSize, pos))
    exit = FastExit::kWriteError;
  position = pos;
  return exit;
}

// The codes of one block: the careful form for the careful path, the fast
// form for the fast loop.
struct TBlockCode {
  const TDecodeTable* Literal;
  unsigned LiteralBits;
  const TDecodeTable* Distance;
  unsigned DistanceBits;
  const TFastTable& FastLiteral;
  const TFastTable& FastDistance;
};

// Decodes the codes of one fixed or dynamic block into the window.
TUnzipResult DecodeCodes(const TBlockCode& code, std::uint32_t& position) {
  TUnzipState& s = UnzipState;
  if (code.Literal == nullptr)
    return kUnzipBadData;  // an empty literal/length code
  for (;;) {
    if (s.AbortFlag) return kUnzipAborted;
    if (s.InputExhausted) return kUnzipReadError;
    if (ReadAheadInputEnd() - (s.Input + s.InputPosition) >= kFastInputMargin) {
      switch (DecodeCodesFast(code.FastLiteral, code.FastDistance, position)) {
        case FastExit::kEndOfBlock:
          return kUnzipOk;
        case FastExit::kBadData:
          return kUnzipBadData;
        case FastExit::kWriteError:
          return kUnzipWriteError;
        case FastExit::kMargin:
          continue;
      }
    }
    const TDecodeEntry e = DecodeEntry(*code.Literal, code.LiteralBits, 0);
    if (e.Operation == kOpLiteral) {
      if (!PutByte(s.Window, kWindowSize, position,
                   static_cast<std::uint8_t>(e.Value)))
        return kUnzipWriteError;
      continue;
    }
    if (e.Operation == kOpEndOfBlock) return kUnzipOk;
    if (e.Operation == kOpInvalid || code.Distance == nullptr)
      return kUnzipBadData;
    const std::uint32_t length = e.Value + ReadBits(e.Operation);
    const TDecodeEntry d = DecodeEntry(*code.Distance, code.DistanceBits, 0);
    if (d.Operation == kOpInvalid) return kUnzipBadData;
    const std::uint32_t distance = d.Value + ReadBits(d.Operation);
    if (!CopyMatch(s.Window, kWindowSize, position, distance, length))
      return kUnzipWriteError;
  }
}

// Block type 0 (RFC 1951 section 3.2.4).
TUnzipResult DecodeStoredBlock(std::uint32_t& position) {
  TUnzipState& s = UnzipState;
  SkipBits(s.BitCount & 7u);
  const std::uint32_t length = ReadBits(16);
  const std::uint32_t complement = ReadBits(16);
  if (length != (~complement & 0xFFFFu)) return kUnzipBadData;
  std::uint32_t left = length;
  while (left > 0) {
    if (s.AbortFlag) return kUnzipAborted;
    if (s.InputExhausted) return kUnzipReadError;
    const std::int32_t inBlock = s.InputEnd + 1 - s.InputPosition;
    if (s.BitCount == 0 && inBlock > 0) {
      // A run straight from the input block: the flags can't change within
      // it, so this equals testing them before each byte.
      std::uint32_t run = left;
      if (run > static_cast<std::uint32_t>(inBlock))
        run = static_cast<std::uint32_t>(inBlock);
      if (run > kWindowSize - position) run = kWindowSize - position;
      std::memcpy(s.Window + position, s.Input + s.InputPosition, run);
      s.InputPosition = static_cast<std::int16_t>(s.InputPosition + run);
      position += run;
      left -= run;
      if (position == kWindowSize) {
        if (!WriteWindow(kWindowSize)) return kUnzipWriteError;
        position = 0;
      }
      continue;
    }
    if (!PutByte(s.Window, kWindowSize, position,
                 static_cast<std::uint8_t>(ReadBits(8))))
      return kUnzipWriteError;
    --left;
  }
  return kUnzipOk;
}

// Block type 1 (RFC 1951 section 3.2.6): the fixed code, built once.
TUnzipResult DecodeFixedBlock(std::uint32_t& position) {
  const TFixedCode& fixed = FixedCode();
  return DecodeCodes(
      {fixed.Literal, fixed.LiteralBits, fixed.Distance, fixed.DistanceBits,
       fixed.FastLiteral, fixed.FastDistance},
      position);
}

// Owns the trees of one dynamic block.
struct TDynamicTrees {
  TDecodeTable* Literal = nullptr;
  TDecodeTable* Distance = nullptr;
  ~TDynamicTrees() {
    FreeDecodeTable(Literal);
    FreeDecodeTable(Distance);
  }
};

// Block type 2 (RFC 1951 section 3.2.7).
TUnzipResult DecodeDynamicBlock(std::uint32_t& position) {
  static constexpr std::uint8_t kCodeLengthOrder[19] = {
      16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  const unsigned literalCount = ReadBits(5) + 257;
  const unsigned distanceCount = ReadBits(5) + 1;
  const unsigned codeLengthCount = ReadBits(4) + 4;
  std::uint16_t codeLengths[19] = {};
  for (unsigned i = 0; i < codeLengthCount; ++i)
    codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint16_t>(ReadBits(3));

  TDecodeTable* codeLengthTree = nullptr;
  unsigned codeLengthBits = kCodeLengthBits;
  if (BuildDecodeTable(codeLengths, 19, 19, nullptr, nullptr, codeLengthBits,
                       codeLengthTree) != kTableComplete ||
      codeLengthTree == nullptr) {
    FreeDecodeTable(codeLengthTree);
    return kUnzipBadData;
  }
  std::uint16_t lengths[kMaxLiteralCodes + kMaxDistanceCodes] = {};
  const unsigned total = literalCount + distanceCount;
  unsigned i = 0;
  std::uint16_t previous = 0;
  while (i < total) {
    const TDecodeEntry e = DecodeEntry(*codeLengthTree, codeLengthBits, 0);
    if (e.Operation == kOpInvalid) break;
    const unsigned symbol = e.Value;
    if (symbol < 16) {
      lengths[i++] = static_cast<std::uint16_t>(symbol);
      previous = static_cast<std::uint16_t>(symbol);
      continue;
    }
    unsigned repeat;
    std::uint16_t value = 0;
    if (symbol == 16) {
      repeat = 3 + ReadBits(2);
      value = previous;
    } else if (symbol == 17) {
      repeat = 3 + ReadBits(3);
      previous = 0;
    } else {
      repeat = 11 + ReadBits(7);
      previous = 0;
    }
    if (i + repeat > total) break;
    while (repeat-- > 0) lengths[i++] = value;
  }
  FreeDecodeTable(codeLengthTree);
  if (i < total) return kUnzipBadData;

  TDynamicTrees trees;
  unsigned litBits = kLiteralFirstLevelBits;
  unsigned distBits = kDynamicDistanceBits;
  if (BuildDecodeTable(lengths, literalCount, 257, kLengthTable.Base,
                       kLengthTable.Extra, litBits,
                       trees.Literal) != kTableComplete ||
      BuildDecodeTable(lengths + literalCount, distanceCount, 0,
                       kDistanceTable.Base, kDistanceTable.Extra, distBits,
                       trees.Distance) == kTableInvalid)
    return kUnzipBadData;
  TFastTable fastLiteral;
  TFastTable fastDistance;
  MakeFastTable(trees.Literal, litBits, true, fastLiteral);
  MakeFastTable(trees.Distance, distBits, false, fastDistance);
  return DecodeCodes({trees.Literal, litBits, trees.Distance, distBits,
                      fastLiteral, fastDistance},
                     position);
}

}  // namespace

TUnzipResult DecodeDeflated() {
  EmptyInput();
  EmptyBitReader();
  std::uint32_t position = 0;
  bool final = false;
  while (!final) {
    final = ReadBits(1) != 0;
    TUnzipResult result;
    switch (ReadBits(2)) {
      case 0:
        result = DecodeStoredBlock(position);
        break;
      case 1:
        result = DecodeFixedBlock(position);
        break;
      case 2:
        result = DecodeDynamicBlock(position);
        break;
      default:  // type 3 is reserved
        result = kUnzipBadData;
        break;
    }
    if (result != kUnzipOk) return result;
  }
  return WriteWindow(position) ? kUnzipOk : kUnzipWriteError;
}

}  // namespace unzip
