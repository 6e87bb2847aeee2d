// DecodeShrunk: method 1, Shrinking (APPNOTE 5.1): LZW with codes of 9 to 13
// bits, where code 256 introduces a control code: 1 widens the codes by one
// bit, 2 frees every leaf string (a partial clear).
//
// Codes 257..8192 name strings as (prefix code, suffix byte); a string is
// spelled by walking the prefixes back to a byte and reversing through a
// stack. Output is staged in the window's first 767 bytes.
#include <memory>

#include "unzip/BitReader.h"
#include "unzip/Decoders.h"
#include "unzip/OutputWindow.h"

namespace unzip {
namespace {

constexpr unsigned kControlCode = 256;
constexpr unsigned kFirstFreeCode = 257;
constexpr unsigned kCodeSlots = 8193;  // codes 0..8192
constexpr unsigned kInitialCodeSize = 9;
constexpr unsigned kMaxCodeSize = 13;
constexpr std::uint32_t kStagingSize = 767;
static_assert(kStagingSize <= kWindowSize, "the staging area is part of the window");
constexpr std::uint16_t kNoCode = 0;  // end of the free list (codes there are >= 257)

struct TShrinkTables {
  std::uint16_t Prefix[kCodeSlots];
  std::uint8_t Suffix[kCodeSlots];
  bool InUse[kCodeSlots];
  std::uint16_t NextFree[kCodeSlots];  // free list links
  std::uint8_t Stack[kCodeSlots];      // a string reversed; marks during a partial clear
  std::uint16_t FreeHead;
};

class TShrinkDecoder {
 public:
  explicit TShrinkDecoder(TShrinkTables& t) : t_(t) {
    for (unsigned code = kFirstFreeCode; code < kCodeSlots; ++code)
      t_.NextFree[code] = static_cast<std::uint16_t>(code + 1 < kCodeSlots ? code + 1 : kNoCode);
    t_.FreeHead = kFirstFreeCode;
  }

  // Spells code's string onto the stack (last byte first); false when its
  // prefixes run in a circle, which only damaged data can make.
  bool Spell(unsigned code, unsigned& depth) {
    depth = 0;
    while (code > kControlCode) {
      if (depth + 1 >= kCodeSlots) return false;
      t_.Stack[depth++] = t_.Suffix[code];
      code = t_.Prefix[code];
    }
    t_.Stack[depth++] = static_cast<std::uint8_t>(code);
    return true;
  }

  bool Emit(std::uint8_t byte) {
    UnzipState.Window[staged_++] = byte;
    if (staged_ < kStagingSize) return true;
    staged_ = 0;
    return WriteWindow(kStagingSize);
  }

  // Emits the spelled string, first byte first, a staging area's worth at
  // a time.
  bool EmitStack(unsigned depth) {
    while (depth > 0) {
      std::uint32_t n = kStagingSize - staged_;
      if (n > depth) n = depth;
      std::uint8_t* out = UnzipState.Window + staged_;
      for (std::uint32_t i = 0; i < n; ++i) out[i] = t_.Stack[depth - 1 - i];
      depth -= n;
      staged_ += n;
      if (staged_ == kStagingSize) {
        staged_ = 0;
        if (!WriteWindow(kStagingSize)) return false;
      }
    }
    return true;
  }

  void Add(unsigned prefix, std::uint8_t suffix) {
    const unsigned code = t_.FreeHead;
    if (code == kNoCode) return;  // table full: nothing is added
    t_.FreeHead = t_.NextFree[code];
    t_.Prefix[code] = static_cast<std::uint16_t>(prefix);
    t_.Suffix[code] = suffix;
    t_.InUse[code] = true;
  }

  // Frees the codes below the first free one that no other such code uses
  // as its prefix; they go to the front of the free list in ascending order.
  void PartialClear() {
    const unsigned limit = t_.FreeHead != kNoCode ? t_.FreeHead : kCodeSlots;
    std::uint8_t* const isPrefix = t_.Stack;
    for (unsigned code = 0; code < kCodeSlots; ++code) isPrefix[code] = 0;
    for (unsigned code = kFirstFreeCode; code < limit; ++code)
      if (t_.InUse[code]) isPrefix[t_.Prefix[code]] = 1;
    std::uint16_t head = kNoCode;
    std::uint16_t* link = &head;
    for (unsigned code = kFirstFreeCode; code < limit; ++code) {
      if (!t_.InUse[code] || isPrefix[code] != 0) continue;
      t_.InUse[code] = false;
      *link = static_cast<std::uint16_t>(code);
      link = &t_.NextFree[code];
    }
    if (head == kNoCode) return;
    *link = t_.FreeHead;
    t_.FreeHead = head;
  }

  bool InUse(unsigned code) const { return t_.InUse[code]; }
  // The first byte of the string last spelled by Spell.
  std::uint8_t SpelledFirst(unsigned depth) const { return t_.Stack[depth - 1]; }
  std::uint32_t Staged() const { return staged_; }

 private:
  TShrinkTables& t_;
  std::uint32_t staged_ = 0;
};

}  // namespace

TUnzipResult DecodeShrunk() {
  TUnzipState& s = UnzipState;
  if (s.CompressedSize == kUnknownSizeMark) return kUnzipUnsupported;  // needs its bit count
  EmptyInput();
  EmptyBitReader();
  auto tables = std::make_unique<TShrinkTables>();
  *tables = TShrinkTables{};
  TShrinkDecoder decoder(*tables);

  unsigned codeSize = kInitialCodeSize;
  std::int64_t bitsLeft = static_cast<std::int64_t>(s.CompressedSize) * 8 - kInitialCodeSize;
  // A member with no room for a first code (an empty file) outputs nothing.
  unsigned previous = 0;
  if (bitsLeft >= 0) {
    previous = ReadBits(kInitialCodeSize);
    if (!decoder.Emit(static_cast<std::uint8_t>(previous))) return kUnzipWriteError;
  }
  while (!s.AbortFlag && bitsLeft >= static_cast<std::int64_t>(codeSize)) {
    const unsigned code = ReadBits(codeSize);
    if (code == kControlCode) {
      const unsigned control = ReadBits(codeSize);
      bitsLeft -= 2 * static_cast<std::int64_t>(codeSize);
      if (control == 1) {
        if (++codeSize > kMaxCodeSize) return kUnzipBadData;
      } else if (control == 2) {
        decoder.PartialClear();
      } else {
        return kUnzipBadData;
      }
      continue;
    }
    unsigned depth = 0;
    std::uint8_t first;
    if (code > kControlCode && !decoder.InUse(code)) {
      // A code defined by this very step (APPNOTE's KwKwK case): the
      // previous string and its own first byte.
      if (!decoder.Spell(previous, depth)) return kUnzipBadData;
      first = decoder.SpelledFirst(depth);
      if (!decoder.EmitStack(depth) || !decoder.Emit(first)) return kUnzipWriteError;
    } else {
      if (!decoder.Spell(code, depth)) return kUnzipBadData;
      first = decoder.SpelledFirst(depth);
      if (!decoder.EmitStack(depth)) return kUnzipWriteError;
    }
    decoder.Add(previous, first);
    bitsLeft -= codeSize;
    previous = code;
  }
  if (s.AbortFlag) return kUnzipAborted;
  return WriteWindow(decoder.Staged()) ? kUnzipOk : kUnzipWriteError;
}

}  // namespace unzip
