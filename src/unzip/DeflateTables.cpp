// Deflate's tables (see DeflateTables.h).
#include "unzip/DeflateTables.h"

namespace unzip {
namespace {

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
  for (unsigned code = 29; code < kDistanceCodes; ++code)
    t.Extra[code] = kOpInvalid;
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
  for (unsigned code = 30; code < kDistanceCodes; ++code)
    t.Extra[code] = kOpInvalid;
  return t;
}

// The fixed code (RFC 1951 section 3.2.6): 288 literal/length codes of 7
// to 9 bits, 30 distance codes of 5 bits, each in one first-level lookup.
constexpr unsigned kFixedLiteralCodes = 288;
constexpr unsigned kFixedDistanceCodes = 30;
constexpr unsigned kFixedDistanceBits = 5;

std::uint32_t FastEntry(TDecodeEntry e) {
  const std::uint32_t bits = e.Bits;
  if (e.Operation == kOpLiteral)
    return kFastLiteral | bits | std::uint32_t{e.Value} << 16 |
           std::uint32_t{e.Value} << 24;
  if (e.Operation == kOpEndOfBlock) return kFastEndOfBlock | bits;
  if (e.Operation == kOpInvalid) return kFastInvalid;
  if (e.Operation > kOpLinkBase)
    return kFastLink | bits |
           static_cast<std::uint32_t>(e.Operation - kOpLinkBase) << 8 |
           std::uint32_t{e.Value} << 16;
  return (bits + e.Operation) | bits << 8 | std::uint32_t{e.Value} << 16;
}

}  // namespace

const TBaseTable kLengthTable = MakeLengthTable();
const TBaseTable kDistanceTable = MakeDistanceTable();
static_assert(MakeLengthTable().Base[27] == 227 &&
                  MakeLengthTable().Extra[27] == 5,
              "RFC 1951 3.2.5");
static_assert(MakeDistanceTable().Base[29] == 24577 &&
                  MakeDistanceTable().Extra[29] == 13,
              "RFC 1951 3.2.5");

void MakeFastTable(const TDecodeTable* tree, unsigned rootBits,
                   bool pairLiterals, TFastTable& table) {
  if (tree == nullptr) {
    table.Entries.assign(1, kFastInvalid);
    table.RootBits = 0;
    return;
  }
  const std::vector<TDecodeEntry>& entries = tree->Entries;
  table.Entries.resize(entries.size());
  table.RootBits = rootBits;
  for (std::size_t i = 0; i < entries.size(); ++i)
    table.Entries[i] = FastEntry(entries[i]);
  if (!pairLiterals) return;
  // The first level's index i holds a literal code of e.Bits bits; the
  // bits of i above it start the next code, which fits when the entry at
  // their value is a literal of no more bits than are left.
  const std::uint32_t rootSize = 1u << rootBits;
  for (std::uint32_t i = 0; i < rootSize; ++i) {
    const TDecodeEntry first = entries[i];
    if (first.Operation != kOpLiteral) continue;
    const TDecodeEntry second = entries[i >> first.Bits];
    if (second.Operation != kOpLiteral || first.Bits + second.Bits > rootBits)
      continue;
    table.Entries[i] = kFastLiteral | kFastPair | (first.Bits + second.Bits) |
                       std::uint32_t{first.Value} << 16 |
                       std::uint32_t{second.Value} << 24;
  }
}

const TFixedCode& FixedCode() {
  static TFixedCode code;
  if (code.Literal != nullptr) return code;
  std::uint16_t lengths[kFixedLiteralCodes + kFixedDistanceCodes];
  for (unsigned i = 0; i < 144; ++i) lengths[i] = 8;
  for (unsigned i = 144; i < 256; ++i) lengths[i] = 9;
  for (unsigned i = 256; i < 280; ++i) lengths[i] = 7;
  for (unsigned i = 280; i < kFixedLiteralCodes; ++i) lengths[i] = 8;
  for (unsigned i = kFixedLiteralCodes;
       i < kFixedLiteralCodes + kFixedDistanceCodes; ++i)
    lengths[i] = 5;
  code.LiteralBits = kLiteralFirstLevelBits;
  code.DistanceBits = kFixedDistanceBits;
  // Both are fixed: the literal/length code is complete, the distance code
  // leaves two 5-bit codes unused (incomplete by design).
  BuildDecodeTable(lengths + kFixedLiteralCodes, kFixedDistanceCodes, 0,
                   kDistanceTable.Base, kDistanceTable.Extra, code.DistanceBits,
                   code.Distance);
  BuildDecodeTable(lengths, kFixedLiteralCodes, 257, kLengthTable.Base,
                   kLengthTable.Extra, code.LiteralBits, code.Literal);
  MakeFastTable(code.Literal, code.LiteralBits, true, code.FastLiteral);
  MakeFastTable(code.Distance, code.DistanceBits, false, code.FastDistance);
  return code;
}

}  // namespace unzip
