// DecodeShrunk: method 1, Shrinking (APPNOTE 5.1): LZW with codes of 9 to 13
// bits, where code 256 introduces a control code: 1 widens the codes by one
// bit, 2 frees every leaf string (a partial clear). The encoder may send
// either at any time.
//
// Codes 257..8191 name strings as (prefix code, suffix byte); a string is
// spelled by walking the prefixes back to a byte and reversing through a
// stack. A prefix is a code number, read in the table as it stands when the
// string is spelled: after a partial clear a new string can take a just
// freed code as its prefix, which means whatever that code names once it is
// handed out again. Output is staged in the window's first 767 bytes.
#include <memory>

#include "unzip/BitReader.h"
#include "unzip/Decoders.h"
#include "unzip/OutputWindow.h"

namespace unzip {
namespace {

constexpr unsigned kControlCode = 256;
constexpr unsigned kFirstFreeCode = 257;
// Codes 0..8191, the largest a 13-bit code can send: the encoder's table
// holds no more, and an entry past it would keep its prefix from being freed.
constexpr unsigned kCodeSlots = 8192;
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

  // The decoder learns each string one code after the encoder made it: the
  // code this step adds is the previous string plus the first byte of the
  // current one. The encoder may already have used it, directly (the
  // APPNOTE's KwKwK case) or as a prefix further down the chain (a string
  // whose prefix was freed by a partial clear and is now handed out again);
  // either way the current string then starts with the previous string's
  // first byte. Entering that entry before spelling covers both; Add
  // rewrites it with the same bytes when the chain did run through it.
  void EnterNextCode(unsigned previous, std::uint8_t previousFirst) {
    if (t_.FreeHead == kNoCode) return;
    t_.Prefix[t_.FreeHead] = static_cast<std::uint16_t>(previous);
    t_.Suffix[t_.FreeHead] = previousFirst;
  }
  unsigned NextCode() const { return t_.FreeHead; }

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

  // Frees every code in use that no code in use has as its prefix. All free
  // codes, those freed now and those free before, are then handed out in
  // ascending order.
  void PartialClear() {
    std::uint8_t* const isPrefix = t_.Stack;
    for (unsigned code = 0; code < kCodeSlots; ++code) isPrefix[code] = 0;
    for (unsigned code = kFirstFreeCode; code < kCodeSlots; ++code)
      if (t_.InUse[code]) isPrefix[t_.Prefix[code]] = 1;
    std::uint16_t* link = &t_.FreeHead;
    for (unsigned code = kFirstFreeCode; code < kCodeSlots; ++code) {
      if (t_.InUse[code] && isPrefix[code] != 0) continue;
      t_.InUse[code] = false;
      *link = static_cast<std::uint16_t>(code);
      link = &t_.NextFree[code];
    }
    *link = kNoCode;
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
  EmptyInput();
  EmptyBitReader();
  auto tables = std::make_unique<TShrinkTables>();
  *tables = TShrinkTables{};
  TShrinkDecoder decoder(*tables);

  unsigned codeSize = kInitialCodeSize;
  std::int64_t bitsLeft = static_cast<std::int64_t>(s.CompressedSize) * 8 - kInitialCodeSize;
  // A member with no room for a first code (an empty file) outputs nothing.
  unsigned previous = 0;
  std::uint8_t previousFirst = 0;
  if (bitsLeft >= 0) {
    previous = ReadBits(kInitialCodeSize);
    previousFirst = static_cast<std::uint8_t>(previous);
    if (!decoder.Emit(previousFirst)) return kUnzipWriteError;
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
    decoder.EnterNextCode(previous, previousFirst);
    // A free code read stands for the code this step adds. (Only that one
    // is valid; any other is damage, read the same way.)
    const unsigned spelled =
        code > kControlCode && !decoder.InUse(code) ? decoder.NextCode() : code;
    unsigned depth = 0;
    if (!decoder.Spell(spelled, depth)) return kUnzipBadData;
    const std::uint8_t first = decoder.SpelledFirst(depth);
    if (!decoder.EmitStack(depth)) return kUnzipWriteError;
    decoder.Add(previous, first);
    bitsLeft -= codeSize;
    previous = code;
    previousFirst = first;
  }
  if (s.AbortFlag) return kUnzipAborted;
  return WriteWindow(decoder.Staged()) ? kUnzipOk : kUnzipWriteError;
}

}  // namespace unzip
