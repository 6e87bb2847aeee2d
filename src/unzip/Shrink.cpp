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
// handed out again.
//
// A code made on a prefix that is in use and fixed is fixed too: its string
// never changes while the code is in use (a partial clear frees no prefix
// of a code in use, so nothing in its chain is handed out again), and it is
// the bytes that were output when the code was made: the previous string
// and the first byte of the next. So each fixed code records where its
// string lies in the output, and is copied from the output kept behind (the
// history) instead of spelled. Codes made on a free prefix, and those made
// on them, are spelled, and so is a string that has left the history.
//
// Output goes out through the window, 32 KiB at a time.
// Codes are read with a 64-bit local bit buffer straight from the input
// read ahead (FastBitReader.h) while a code's worth of it is left.
#include <cstddef>
#include <cstring>
#include <utility>

#include "unzip/BitReader.h"
#include "unzip/Decoders.h"
#include "unzip/FastBitReader.h"
#include "unzip/MatchCopy.h"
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
// Output is written a window's worth at a time (a 767-byte staging area,
// as old unshrinkers had, costs a system call per 767 bytes).
constexpr std::uint32_t kOutputBlock = kWindowSize;
constexpr std::uint16_t kNoCode =
    0;  // end of the free list (codes there are >= 257)

// A string is at most one byte longer than its prefix's, so no longer than
// the number of codes. The history keeps at least kHistoryKept bytes behind
// the output position, in a buffer twice that size whose last half is
// moved to the front when the output until the next write might not fit:
// less than an output block and one string.
constexpr std::uint32_t kLongestString = kCodeSlots;
constexpr std::uint32_t kHistoryKept = 65536;
static_assert(kHistoryKept >= kOutputBlock + kLongestString,
              "the unwritten bytes are kept");
// Strings are copied in chunks that may overrun the string by up to
// kCopyChunk - 1 bytes.
constexpr std::uint32_t kCopyChunk = 16;
constexpr std::uint32_t kHistorySize = 2 * kHistoryKept;
static_assert(kHistorySize - (kOutputBlock + kLongestString + kCopyChunk) >=
                  kHistoryKept,
              "room after a move");

// Bits per code at most: a control code and its value.
constexpr unsigned kMaxStepBits = 2 * kMaxCodeSize;
// One refill per round of codes.
constexpr std::int32_t kFastInputMargin = kFastRefillBytes;

constexpr unsigned kCodeWords = kCodeSlots / 64;  // bit sets of all codes

// One code's entry, 16 bytes: what the step that uses it reads together.
struct TCode {
  // Where a fixed code's string starts in the output (counted from the
  // member's first byte), and its length.
  std::int64_t Start;
  std::uint32_t Length;
  std::uint16_t Prefix;
  std::uint8_t Suffix;
  std::uint8_t Flags;  // kInUse, kFixed
};
constexpr std::uint8_t kInUse = 1;
constexpr std::uint8_t kFixed =
    2;  // in use and made on a fixed prefix (or a byte)

struct TShrinkTables {
  TCode Codes[kCodeSlots];
  std::uint8_t Stack[kCodeSlots];  // a string reversed
  // The free codes are handed out lowest first (after a partial clear too,
  // where the freed ones join those free before): FreeHead is the lowest,
  // the rest follow in FreeList from FreeNext on. InUseBits marks the
  // codes in use.
  std::uint16_t FreeHead;
  std::uint16_t FreeList[kCodeSlots];
  std::uint16_t MergedList[kCodeSlots];
  std::uint32_t FreeNext;
  std::uint32_t FreeEnd;
  std::uint64_t InUseBits[kCodeWords];
  // Per code number, how many codes in use have it as their prefix; the
  // bits of ParentBits mark those with any.
  std::uint16_t Children[kCodeSlots];
  std::uint64_t ParentBits[kCodeWords];
  std::uint8_t History[kHistorySize];
};

enum class StepResult { kOk, kBadData, kWriteError };

class TShrinkDecoder {
 public:
  explicit TShrinkDecoder(TShrinkTables& t)
      : t_(t), out_(t.History), written_(t.History) {
    for (unsigned word = 0; word < kCodeWords; ++word) {
      t_.InUseBits[word] = 0;
      t_.ParentBits[word] = 0;
    }
    t_.FreeEnd = 0;
    for (unsigned code = kFirstFreeCode; code < kCodeSlots; ++code)
      t_.FreeList[t_.FreeEnd++] = static_cast<std::uint16_t>(code);
    t_.FreeNext = 0;
    TakeFreeHead();
  }

  // The member's first code: output its low byte.
  void First(unsigned code) {
    *out_++ = static_cast<std::uint8_t>(code);
    SetPrevious(code, 0, 1);
  }

  // The codes from the reader until the bit count's end, the abort flag,
  // an error, or the reader's end (Reader::Next false before a round of
  // Reader::kCodesPerNext codes).
  template <class Reader>
  StepResult Run(Reader& in, unsigned& codeSize, std::int64_t& bitsLeft) {
    while (!UnzipState.AbortFlag &&
           bitsLeft >= static_cast<std::int64_t>(codeSize) && in.Next()) {
      for (int k = 0; k < Reader::kCodesPerNext &&
                      bitsLeft >= static_cast<std::int64_t>(codeSize);
           ++k) {
        const unsigned code = in.Take(codeSize);
        if (code == kControlCode) {
          const unsigned control = in.Take(codeSize);
          bitsLeft -= 2 * static_cast<std::int64_t>(codeSize);
          if (control == 1) {
            if (++codeSize > kMaxCodeSize) return StepResult::kBadData;
          } else if (control == 2) {
            PartialClear();
          } else {
            return StepResult::kBadData;
          }
          continue;
        }
        if (!Code(code)) return StepResult::kBadData;
        bitsLeft -= codeSize;
        if (out_ - written_ >= static_cast<std::ptrdiff_t>(kOutputBlock) &&
            !Flush())
          return StepResult::kWriteError;
      }
    }
    return StepResult::kOk;
  }

  // Writes the output in blocks of kOutputBlock bytes through the window; a
  // last shorter one only at the end (all).
  bool Flush(bool all = false) {
    while (out_ - written_ >= static_cast<std::ptrdiff_t>(kOutputBlock) ||
           (all && out_ > written_)) {
      std::uint32_t n = kOutputBlock;
      if (out_ - written_ < static_cast<std::ptrdiff_t>(n))
        n = static_cast<std::uint32_t>(out_ - written_);
      std::memcpy(UnzipState.Window, written_, n);
      written_ += n;
      if (!WriteWindow(n)) return false;
    }
    // Room for what comes until the next write, and a chunk's overrun.
    if (out_ - t_.History >
        static_cast<std::ptrdiff_t>(kHistorySize - kOutputBlock -
                                    kLongestString - kCopyChunk)) {
      // Keep the last kHistoryKept bytes, which hold every unwritten one.
      std::uint8_t* const kept = out_ - kHistoryKept;
      std::memmove(t_.History, kept, kHistoryKept);
      base_ += kept - t_.History;
      out_ -= kept - t_.History;
      written_ -= kept - t_.History;
    }
    return true;
  }

 private:
  // One code that is not the control code; false on a circle of prefixes.
  bool Code(unsigned code) {
    // A free code read stands for the code this step adds. (Only that one
    // is valid; any other is damage, read the same way.)
    const bool free =
        code > kControlCode && (t_.Codes[code].Flags & kInUse) == 0;
    const unsigned spelled = free ? t_.FreeHead : code;
    std::uint8_t* const start = out_;
    std::uint32_t length;
    if (!Copy(spelled, free, length) && !Spell(spelled, length)) return false;
    Add(*start);
    SetPrevious(code, base_ + (start - t_.History), length);
    return true;
  }

  void SetPrevious(unsigned code, std::int64_t start, std::uint32_t length) {
    previous_ = code;
    previousFixed_ =
        code <= kControlCode || (t_.Codes[code].Flags & kFixed) != 0;
    previousStart_ = start;
    previousLength_ = length;
  }

  // Frees every code in use that no code in use has as its prefix. All free
  // codes, those freed now and those free before, are then handed out in
  // ascending order.
  void PartialClear() {
    // The codes in use without children, all found before any is freed.
    std::uint64_t freed[kCodeWords];
    for (unsigned word = 0; word < kCodeWords; ++word)
      freed[word] = t_.InUseBits[word] & ~t_.ParentBits[word];
    // The free codes in order: those free before (the head and the list's
    // rest) merged with those freed now.
    std::uint32_t merged = 0;
    std::uint32_t next = t_.FreeNext;
    if (t_.FreeHead != kNoCode) --next;  // the head came from the list
    for (unsigned word = 0; word < kCodeWords; ++word) {
      t_.InUseBits[word] &= ~freed[word];
      for (std::uint64_t bits = freed[word]; bits != 0; bits &= bits - 1) {
        const unsigned code =
            word * 64 + static_cast<unsigned>(__builtin_ctzll(bits));
        while (next < t_.FreeEnd && t_.FreeList[next] < code)
          t_.MergedList[merged++] = t_.FreeList[next++];
        t_.MergedList[merged++] = static_cast<std::uint16_t>(code);
        t_.Codes[code].Flags = 0;
        CountChild(t_.Codes[code].Prefix, -1);
      }
    }
    while (next < t_.FreeEnd) t_.MergedList[merged++] = t_.FreeList[next++];
    std::memcpy(t_.FreeList, t_.MergedList, merged * sizeof t_.FreeList[0]);
    t_.FreeEnd = merged;
    t_.FreeNext = 0;
    TakeFreeHead();
    // The previous code may have been freed.
    previousFixed_ =
        previous_ <= kControlCode || (t_.Codes[previous_].Flags & kFixed) != 0;
  }

  void TakeFreeHead() {
    t_.FreeHead =
        t_.FreeNext < t_.FreeEnd ? t_.FreeList[t_.FreeNext++] : kNoCode;
  }

  void CountChild(unsigned prefix, int change) {
    if (prefix <= kControlCode) return;
    const std::uint16_t before = t_.Children[prefix];
    t_.Children[prefix] = static_cast<std::uint16_t>(before + change);
    const std::uint64_t bit = std::uint64_t{1} << (prefix % 64);
    if (t_.Children[prefix] == 0) {
      t_.ParentBits[prefix / 64] &= ~bit;
    } else if (before == 0) {
      t_.ParentBits[prefix / 64] |= bit;
    }
  }

  // The next code, the previous string plus first, unless the table is full.
  void Add(std::uint8_t first) {
    const unsigned code = t_.FreeHead;
    if (code == kNoCode) return;
    t_.InUseBits[code / 64] |= std::uint64_t{1} << (code % 64);
    TakeFreeHead();
    TCode& entry = t_.Codes[code];
    entry.Start = previousStart_;
    entry.Length = previousLength_ + 1;
    entry.Prefix = static_cast<std::uint16_t>(previous_);
    entry.Suffix = first;
    entry.Flags = previousFixed_ ? kInUse | kFixed : kInUse;
    CountChild(previous_, 1);
  }

  // Copies the spelled code's string from the history when the code is a
  // byte, or its string is fixed and still there; a free code read (free)
  // is the previous string and its first byte. False: spell it instead.
  bool Copy(unsigned spelled, bool free, std::uint32_t& length) {
    if (spelled <= kControlCode) {
      length = 1;
      *out_++ = static_cast<std::uint8_t>(spelled);
      return true;
    }
    std::int64_t start;
    if (free) {
      // The previous string as it was output, when its code still names it.
      if (!previousFixed_) return false;
      start = previousStart_;
      length = previousLength_ + 1;
    } else {
      const TCode& entry = t_.Codes[spelled];
      if ((entry.Flags & kFixed) == 0) return false;
      start = entry.Start;
      length = entry.Length;
    }
    if (start < base_) return false;
    const std::uint8_t* src = t_.History + (start - base_);
    if (src + length <= out_ &&
        out_ - src >= static_cast<std::ptrdiff_t>(kCopyChunk)) {
      // In 16-byte chunks, which may write up to 15 bytes past the string:
      // the history there is not output yet, and always has the room
      // (Flush). A chunk may read source bytes past the string's end, from
      // the destination; the string's own are all in place before it. No
      // chunk's source overlaps its own destination.
      for (std::uint32_t i = 0; i < length; i += kCopyChunk)
        std::memcpy(out_ + i, src + i, kCopyChunk);
    } else {
      // A source less than a chunk before the destination, or the KwKwK
      // case, where it ends one byte into the destination.
      for (std::uint32_t i = 0; i < length; ++i) out_[i] = src[i];
    }
    out_ += length;
    return true;
  }

  // Spells the code's string by its prefixes; false when they run in a
  // circle, which only damaged data can make.
  bool Spell(unsigned code, std::uint32_t& length) {
    EnterNextCode();
    unsigned depth = 0;
    while (code > kControlCode) {
      if (depth + 1 >= kCodeSlots) return false;
      t_.Stack[depth++] = t_.Codes[code].Suffix;
      code = t_.Codes[code].Prefix;
    }
    t_.Stack[depth++] = static_cast<std::uint8_t>(code);
    for (unsigned i = 0; i < depth; ++i) out_[i] = t_.Stack[depth - 1 - i];
    out_ += depth;
    length = depth;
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
  void EnterNextCode() {
    if (t_.FreeHead == kNoCode) return;
    t_.Codes[t_.FreeHead].Prefix = static_cast<std::uint16_t>(previous_);
    t_.Codes[t_.FreeHead].Suffix = t_.History[previousStart_ - base_];
  }

  TShrinkTables& t_;
  std::uint8_t* out_;      // the next output byte's place in the history
  std::uint8_t* written_;  // the first byte not written to the file yet
  std::int64_t base_ = 0;  // the output position of History[0]
  unsigned previous_ = 0;
  bool previousFixed_ = true;
  std::int64_t previousStart_ = 0;
  std::uint32_t previousLength_ = 0;
};

// The careful bit reader (BitReader.h), one code at a time.
struct TCarefulReader {
  static constexpr int kCodesPerNext = 1;
  bool once = true;
  bool Next() { return std::exchange(once, false); }
  std::uint32_t Take(unsigned n) { return ReadBits(n); }
};

// The fast bit reader: two codes (each possibly a control code and its
// value) per refill.
struct TFastReader {
  static constexpr int kCodesPerNext = 2;
  static_assert(kCodesPerNext * kMaxStepBits <= kFastBitsAfterRefill,
                "codes per refill");
  TFastBitReader in{kFastInputMargin};
  bool Next() {
    if (!in.Room()) return false;
    if (in.PastBlock()) {
      in.EnterNextBlock();
      if (UnzipState.AbortFlag) return false;
    }
    in.Refill();
    return true;
  }
  std::uint32_t Take(unsigned n) { return in.Take(n); }
};

// One member at a time (UnzipState.h), so the tables stay in place from
// member to member: a member zeroes what must be zero instead of paying for
// over 128 KiB of fresh pages. Zero-initialised, they take no room in the
// programs' files.
TShrinkTables ShrinkTables;

}  // namespace

TUnzipResult DecodeShrunk() {
  TUnzipState& s = UnzipState;
  EmptyInput();
  EmptyBitReader();
  // Only the code table's entries, marks and counts need zeros: damaged
  // data may spell a code that was never made.
  std::memset(ShrinkTables.Codes, 0, sizeof ShrinkTables.Codes);
  std::memset(ShrinkTables.Children, 0, sizeof ShrinkTables.Children);
  TShrinkDecoder decoder(ShrinkTables);

  unsigned codeSize = kInitialCodeSize;
  std::int64_t bitsLeft =
      static_cast<std::int64_t>(s.CompressedSize) * 8 - kInitialCodeSize;
  // A member with no room for a first code (an empty file) outputs nothing.
  if (bitsLeft >= 0) decoder.First(ReadBits(kInitialCodeSize));
  StepResult result = StepResult::kOk;
  // Only the compressed size bounds the codes, so a member that claims more
  // than the archive holds ends when the input does, not after decoding up
  // to gigabytes of filler.
  while (result == StepResult::kOk && !s.AbortFlag && !s.InputExhausted &&
         bitsLeft >= static_cast<std::int64_t>(codeSize)) {
    if (ReadAheadInputEnd() - (s.Input + s.InputPosition) >= kFastInputMargin) {
      TFastReader fast;
      result = decoder.Run(fast, codeSize, bitsLeft);
    } else {
      TCarefulReader careful;
      result = decoder.Run(careful, codeSize, bitsLeft);
    }
  }
  if (result == StepResult::kWriteError) return kUnzipWriteError;
  if (s.InputExhausted) return kUnzipReadError;
  if (result == StepResult::kBadData) return kUnzipBadData;
  if (s.AbortFlag) return kUnzipAborted;
  return decoder.Flush(true) ? kUnzipOk : kUnzipWriteError;
}

}  // namespace unzip
