// BuildDecodeTable and FreeDecodeTable (see DecodeTable.h).
#include "unzip/DecodeTable.h"

#include <cassert>

namespace unzip {
namespace {

TDecodeEntry EntryFor(unsigned symbol, unsigned length, unsigned s,
                      const std::uint16_t* base, const std::uint8_t* extra) {
  TDecodeEntry e;
  e.Bits = static_cast<std::uint8_t>(length);
  if (symbol < s) {
    e.Operation = symbol < 256 ? kOpLiteral : kOpEndOfBlock;
    e.Value = static_cast<std::uint16_t>(symbol);
  } else {
    e.Operation = extra != nullptr ? extra[symbol - s] : 0;
    e.Value = base[symbol - s];
  }
  return e;
}

unsigned ReverseBits(unsigned code, unsigned length) {
  unsigned reversed = 0;
  for (unsigned i = 0; i < length; ++i) {
    reversed = (reversed << 1) | (code & 1u);
    code >>= 1;
  }
  return reversed;
}

}  // namespace

int BuildDecodeTable(const std::uint16_t* lengths, unsigned n, unsigned s,
                     const std::uint16_t* base, const std::uint8_t* extra,
                     unsigned& bits, TDecodeTable*& tree) {
  tree = nullptr;
  unsigned count[kMaxCodeLength + 1] = {};
  for (unsigned symbol = 0; symbol < n; ++symbol) {
    if (lengths[symbol] > kMaxCodeLength) return kTableInvalid;
    if (lengths[symbol] != 0 && symbol >= s && base == nullptr)
      return kTableInvalid;
    ++count[lengths[symbol]];
  }
  unsigned maxLength = kMaxCodeLength;
  while (maxLength > 0 && count[maxLength] == 0) --maxLength;
  if (maxLength == 0) {
    bits = 0;
    return kTableComplete;
  }
  unsigned minLength = 1;
  while (count[minLength] == 0) ++minLength;

  // Kraft sum in units of 2^-16: left is the code space still unassigned.
  std::int32_t left = 1;
  for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
    left = left * 2 - static_cast<std::int32_t>(count[length]);
    if (left < 0) return kTableInvalid;  // over-subscribed
  }
  // A lone code of length 1 leaves half the space empty by necessity.
  const int result =
      (left > 0 && maxLength > 1) ? kTableIncomplete : kTableComplete;

  unsigned root = bits;
  if (root < minLength) root = minLength;
  if (root > maxLength) root = maxLength;
  bits = root;

  // First canonical code of each length (RFC 1951 section 3.2.2, step 2).
  unsigned nextCode[kMaxCodeLength + 2] = {};
  unsigned code = 0;
  for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
    const unsigned shorter =
        length > 1 ? count[length - 1] : 0;  // count[0] is "no code"
    code = (code + shorter) << 1;
    nextCode[length] = code;
  }
  // Symbols in canonical order: by length, then by symbol.
  unsigned offset[kMaxCodeLength + 2] = {};
  for (unsigned length = 1; length <= kMaxCodeLength; ++length)
    offset[length + 1] = offset[length] + count[length];
  std::vector<std::uint16_t> sorted(offset[kMaxCodeLength + 1]);
  for (unsigned symbol = 0; symbol < n; ++symbol)
    if (lengths[symbol] != 0)
      sorted[offset[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);

  const unsigned rootSize = 1u << root;
  const TDecodeEntry invalidRoot{kOpInvalid, static_cast<std::uint8_t>(root),
                                 0};
  std::vector<TDecodeEntry> entries(rootSize, invalidRoot);

  unsigned remaining[kMaxCodeLength + 1];
  for (unsigned length = 0; length <= kMaxCodeLength; ++length)
    remaining[length] = count[length];
  unsigned currentPrefix = rootSize;  // none yet
  unsigned subStart = 0;
  unsigned subBits = 0;

  for (std::uint16_t symbol : sorted) {
    const unsigned length = lengths[symbol];
    const unsigned reversed = ReverseBits(nextCode[length]++, length);
    const TDecodeEntry entry = EntryFor(symbol, length, s, base, extra);
    if (length <= root) {
      for (unsigned i = reversed; i < rootSize; i += 1u << length)
        entries[i] = entry;
    } else {
      const unsigned prefix = reversed & (rootSize - 1);
      if (prefix != currentPrefix) {
        // Size the sub-table to hold every remaining code of this prefix:
        // widen it while the codes of the next length don't fill it.
        subBits = length - root;
        std::int32_t space = 1 << subBits;
        while (subBits + root < maxLength) {
          space -= static_cast<std::int32_t>(remaining[subBits + root]);
          if (space <= 0) break;
          ++subBits;
          space <<= 1;
        }
        subStart = static_cast<unsigned>(entries.size());
        // Links carry the sub-table's index in a 16-bit field. Only sparse
        // incomplete codes could need more; they are refused as invalid.
        if (subStart > 0xFFFF) return kTableInvalid;
        entries.resize(
            subStart + (1u << subBits),
            TDecodeEntry{kOpInvalid, static_cast<std::uint8_t>(subBits), 0});
        entries[prefix] =
            TDecodeEntry{static_cast<std::uint8_t>(kOpLinkBase + subBits),
                         static_cast<std::uint8_t>(root),
                         static_cast<std::uint16_t>(subStart)};
        currentPrefix = prefix;
      }
      // Canonical order keeps each prefix's codes together and no longer
      // than the sub-table sized for them above.
      assert(length - root <= subBits);
      TDecodeEntry subEntry = entry;
      subEntry.Bits = static_cast<std::uint8_t>(length - root);
      const unsigned subSize = 1u << subBits;
      for (unsigned i = reversed >> root; i < subSize;
           i += 1u << (length - root))
        entries[subStart + i] = subEntry;
    }
    --remaining[length];
  }

  tree = new TDecodeTable;
  tree->EntryCount = static_cast<std::uint32_t>(entries.size());
  tree->Entries = std::move(entries);
  return result;
}

void FreeDecodeTable(TDecodeTable*& tree) {
  delete tree;
  tree = nullptr;
}

}  // namespace unzip
