// DecodeDeflated: method 8, the Deflate format of RFC 1951.
//
// Two paths decode the codes of fixed and dynamic blocks. The careful path
// takes one symbol at a time through the bit reader (BitReader.h), which
// refills the 2048-byte input block as needed. The fast path runs inside one
// input block with a 64-bit local bit buffer and is entered only while both
// worst-case margins below hold, so it needs no bounds test per symbol; the
// abort and input-exhausted flags can't change inside a block (only
// RefillInput sets them), so testing them once on entry is the same as
// testing them before every symbol.
#include <cstring>

#include "unzip/BitReader.h"
#include "unzip/DecodeTable.h"
#include "unzip/Decoders.h"
#include "unzip/FastBitReader.h"
#include "unzip/MatchCopy.h"
#include "unzip/OutputWindow.h"
#include "unzip/SymbolLookup.h"

namespace unzip {
namespace {

// RFC 1951 section 3.2.5: lengths 3..258 from codes 257..285, distances
// 1..32768 from codes 0..29. Codes 286, 287 (length) and 30, 31 (distance)
// can be described by a dynamic block but never occur in valid data; their
// entries are invalid.
// A dynamic block describes up to HLIT + 257 = 31 + 257 literal/length
// codes and HDIST + 1 = 31 + 1 distance codes (5-bit counts).
constexpr unsigned kMaxLiteralCodes = 31 + 257;
constexpr unsigned kMaxDistanceCodes = 31 + 1;
constexpr unsigned kLengthCodes = kMaxLiteralCodes - 257;  // 257..287
constexpr unsigned kDistanceCodes = kMaxDistanceCodes;     // 0..31
static_assert(kLengthCodes == 31 && kDistanceCodes == 32, "RFC 1951 3.2.7");
// The fixed code (RFC 1951 section 3.2.6): 288 literal/length codes, 30
// distance codes.
constexpr unsigned kFixedLiteralCodes = 288;
constexpr unsigned kFixedDistanceCodes = 30;

// Base values and extra bits, indexed by code - 257 (lengths) or by code
// (distances); sized for the larger of the two.
struct TBaseTable {
  std::uint16_t Base[kDistanceCodes];
  std::uint8_t Extra[kDistanceCodes];
};
static_assert(kLengthCodes <= kDistanceCodes, "one table shape serves both");

constexpr TBaseTable MakeLengthTable() {
  TBaseTable t{};
  std::uint16_t base = 3;
  for (unsigned code = 0; code < 28; ++code) {
    t.Extra[code] = static_cast<std::uint8_t>(code < 8 ? 0 : (code - 4) / 4);
    t.Base[code] = base;
    base = static_cast<std::uint16_t>(base + (1u << t.Extra[code]));
  }
  t.Base[28] = 258;  // code 285: 258 with no extra bits, not 227 + 32
  t.Extra[28] = 0;
  for (unsigned code = 29; code < kDistanceCodes; ++code) t.Extra[code] = kOpInvalid;
  return t;
}

constexpr TBaseTable MakeDistanceTable() {
  TBaseTable t{};
  std::uint32_t base = 1;
  for (unsigned code = 0; code < 30; ++code) {
    t.Extra[code] = static_cast<std::uint8_t>(code < 4 ? 0 : (code - 2) / 2);
    t.Base[code] = static_cast<std::uint16_t>(base);
    base += 1u << t.Extra[code];
  }
  for (unsigned code = 30; code < kDistanceCodes; ++code) t.Extra[code] = kOpInvalid;
  return t;
}

constexpr TBaseTable kLengthTable = MakeLengthTable();
constexpr TBaseTable kDistanceTable = MakeDistanceTable();
static_assert(kLengthTable.Base[27] == 227 && kLengthTable.Extra[27] == 5, "RFC 1951 3.2.5");
static_assert(kDistanceTable.Base[29] == 24577 && kDistanceTable.Extra[29] == 13, "RFC 1951 3.2.5");

// First-level table sizes.
constexpr unsigned kFixedLiteralBits = 7;
constexpr unsigned kFixedDistanceBits = 5;
constexpr unsigned kDynamicLiteralBits = 9;
constexpr unsigned kDynamicDistanceBits = 6;
constexpr unsigned kCodeLengthBits = 7;

// The longest match (RFC 1951 section 3.2.5).
constexpr std::uint32_t kMaxMatch = 258;
// One fast-loop step decodes up to three literals, or up to two literals
// and then a length/distance pair.
constexpr unsigned kLiteralsPerStep = 3;
// Bits per code at most, and per length/distance pair at most: a 15-bit
// length code, 5 extra bits, a 15-bit distance code, 13 extra bits.
constexpr unsigned kMaxCodeBits = 15;
constexpr unsigned kMaxPairBits = 15 + 5 + 15 + 13;
// A refill leaves enough bits for three literal codes (45 bits) without
// another refill, or for one whole pair after one.
static_assert(kLiteralsPerStep * kMaxCodeBits <= kFastBitsAfterRefill, "three literals per refill");
static_assert(kMaxPairBits <= kFastBitsAfterRefill, "one refill per pair");
// Fast-path margins, tested once per step. Output: two literals and a
// longest match fit before the end of the window (or three literals).
// Input: a step refills at most twice; the first advances the read pointer
// by at most 7 bytes and each loads 8 bytes, which must lie in the block.
constexpr std::uint32_t kFastOutputMargin = (kLiteralsPerStep - 1) + kMaxMatch;
constexpr std::int32_t kFastInputMargin = kFastRefillAdvance + kFastRefillBytes;

enum class FastExit { kMargin, kEndOfBlock, kBadData };

// The fast loop (see the file comment). The input margin covers a step's
// two refills: the first advances at most 7 bytes, each reads 8.
FastExit DecodeCodesFast(const TDecodeTable& lit, unsigned litBits, const TDecodeTable* dist,
                         unsigned distBits, std::uint32_t& position) {
  TFastBitReader in(kFastInputMargin);
  std::uint8_t* const window = UnzipState.Window;
  const TDecodeEntry* const litTable = lit.Entries.data();
  const TDecodeEntry* const distTable = dist != nullptr ? dist->Entries.data() : nullptr;
  std::uint32_t pos = position;
  FastExit exit = FastExit::kMargin;

  while (in.Room() && pos <= kWindowSize - kFastOutputMargin) {
    in.Refill();
    TDecodeEntry e = in.Lookup(litTable, litBits, 0);
    if (e.Operation == kOpLiteral) {
      // Literal runs: up to two more codes fit in the bits left.
      in.Consume(e.Bits);
      window[pos++] = static_cast<std::uint8_t>(e.Value);
      e = in.Lookup(litTable, litBits, 0);
      if (e.Operation == kOpLiteral) {
        in.Consume(e.Bits);
        window[pos++] = static_cast<std::uint8_t>(e.Value);
        e = in.Lookup(litTable, litBits, 0);
        if (e.Operation == kOpLiteral) {
          in.Consume(e.Bits);
          window[pos++] = static_cast<std::uint8_t>(e.Value);
          continue;
        }
      }
      // The rest of the code in e is still pending; top up the bits for a
      // whole pair.
      in.Refill();
    }
    if (e.Operation == kOpEndOfBlock) {
      in.Consume(e.Bits);
      exit = FastExit::kEndOfBlock;
      break;
    }
    if (e.Operation == kOpInvalid || distTable == nullptr) {
      exit = FastExit::kBadData;
      break;
    }
    in.Consume(e.Bits);
    const std::uint32_t length = e.Value + in.Take(e.Operation);
    const TDecodeEntry d = in.Lookup(distTable, distBits, 0);
    if (d.Operation == kOpInvalid) {
      exit = FastExit::kBadData;
      break;
    }
    in.Consume(d.Bits);
    const std::uint32_t distance = d.Value + in.Take(d.Operation);
    CopyMatchNoFlush(window, kWindowSize, pos, distance, length);
    pos += length;
  }
  position = pos;
  return exit;
}

// Decodes the codes of one fixed or dynamic block into the window.
TUnzipResult DecodeCodes(const TDecodeTable* lit, unsigned litBits, const TDecodeTable* dist,
                         unsigned distBits, std::uint32_t& position) {
  TUnzipState& s = UnzipState;
  if (lit == nullptr) return kUnzipBadData;  // an empty literal/length code
  for (;;) {
    if (s.AbortFlag) return kUnzipAborted;
    if (s.InputExhausted) return kUnzipReadError;
    if (s.InputEnd + 1 - s.InputPosition >= kFastInputMargin &&
        position <= kWindowSize - kFastOutputMargin) {
      switch (DecodeCodesFast(*lit, litBits, dist, distBits, position)) {
        case FastExit::kEndOfBlock:
          return kUnzipOk;
        case FastExit::kBadData:
          return kUnzipBadData;
        case FastExit::kMargin:
          break;
      }
      if (position == kWindowSize) {
        if (!WriteWindow(kWindowSize)) return kUnzipWriteError;
        position = 0;
      }
      continue;
    }
    const TDecodeEntry e = DecodeEntry(*lit, litBits, 0);
    if (e.Operation == kOpLiteral) {
      if (!PutByte(s.Window, kWindowSize, position, static_cast<std::uint8_t>(e.Value)))
        return kUnzipWriteError;
      continue;
    }
    if (e.Operation == kOpEndOfBlock) return kUnzipOk;
    if (e.Operation == kOpInvalid || dist == nullptr) return kUnzipBadData;
    const std::uint32_t length = e.Value + ReadBits(e.Operation);
    const TDecodeEntry d = DecodeEntry(*dist, distBits, 0);
    if (d.Operation == kOpInvalid) return kUnzipBadData;
    const std::uint32_t distance = d.Value + ReadBits(d.Operation);
    if (!CopyMatch(s.Window, kWindowSize, position, distance, length)) return kUnzipWriteError;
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
      if (run > static_cast<std::uint32_t>(inBlock)) run = static_cast<std::uint32_t>(inBlock);
      if (run > kWindowSize - position) run = kWindowSize - position;
      std::memcpy(s.Window + position, s.InputBuffer + s.InputPosition, run);
      s.InputPosition = static_cast<std::int16_t>(s.InputPosition + run);
      position += run;
      left -= run;
      if (position == kWindowSize) {
        if (!WriteWindow(kWindowSize)) return kUnzipWriteError;
        position = 0;
      }
      continue;
    }
    if (!PutByte(s.Window, kWindowSize, position, static_cast<std::uint8_t>(ReadBits(8))))
      return kUnzipWriteError;
    --left;
  }
  return kUnzipOk;
}

// Block type 1 (RFC 1951 section 3.2.6), tables built afresh per block.
TUnzipResult DecodeFixedBlock(std::uint32_t& position) {
  std::uint16_t lengths[kFixedLiteralCodes + kFixedDistanceCodes];
  for (unsigned i = 0; i < 144; ++i) lengths[i] = 8;
  for (unsigned i = 144; i < 256; ++i) lengths[i] = 9;
  for (unsigned i = 256; i < 280; ++i) lengths[i] = 7;
  for (unsigned i = 280; i < kFixedLiteralCodes; ++i) lengths[i] = 8;
  for (unsigned i = kFixedLiteralCodes; i < kFixedLiteralCodes + kFixedDistanceCodes; ++i)
    lengths[i] = 5;
  TDecodeTable* lit = nullptr;
  TDecodeTable* dist = nullptr;
  unsigned litBits = kFixedLiteralBits;
  unsigned distBits = kFixedDistanceBits;
  TUnzipResult result = kUnzipBadData;
  if (BuildDecodeTable(lengths, kFixedLiteralCodes, 257, kLengthTable.Base, kLengthTable.Extra,
                       litBits, lit) == kTableComplete &&
      // 30 codes of 5 bits leave two unused: incomplete by design.
      BuildDecodeTable(lengths + kFixedLiteralCodes, kFixedDistanceCodes, 0, kDistanceTable.Base,
                       kDistanceTable.Extra, distBits, dist) != kTableInvalid)
    result = DecodeCodes(lit, litBits, dist, distBits, position);
  FreeDecodeTable(lit);
  FreeDecodeTable(dist);
  return result;
}

// Block type 2 (RFC 1951 section 3.2.7).
TUnzipResult DecodeDynamicBlock(std::uint32_t& position) {
  static constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
  const unsigned literalCount = ReadBits(5) + 257;
  const unsigned distanceCount = ReadBits(5) + 1;
  const unsigned codeLengthCount = ReadBits(4) + 4;
  std::uint16_t codeLengths[19] = {};
  for (unsigned i = 0; i < codeLengthCount; ++i)
    codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint16_t>(ReadBits(3));

  TDecodeTable* codeLengthTree = nullptr;
  unsigned codeLengthBits = kCodeLengthBits;
  if (BuildDecodeTable(codeLengths, 19, 19, nullptr, nullptr, codeLengthBits, codeLengthTree) !=
          kTableComplete ||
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

  TDecodeTable* lit = nullptr;
  TDecodeTable* dist = nullptr;
  unsigned litBits = kDynamicLiteralBits;
  unsigned distBits = kDynamicDistanceBits;
  TUnzipResult result = kUnzipBadData;
  if (BuildDecodeTable(lengths, literalCount, 257, kLengthTable.Base, kLengthTable.Extra, litBits,
                       lit) == kTableComplete &&
      BuildDecodeTable(lengths + literalCount, distanceCount, 0, kDistanceTable.Base,
                       kDistanceTable.Extra, distBits, dist) != kTableInvalid)
    result = DecodeCodes(lit, litBits, dist, distBits, position);
  FreeDecodeTable(lit);
  FreeDecodeTable(dist);
  return result;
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
