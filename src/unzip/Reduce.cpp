// DecodeReduced: methods 2 to 5, Reducing with compression factor 1 to 4
// (APPNOTE 5.2). Bytes are coded against follower sets of the previous byte
// (a probabilistic first stage); the byte stream then holds literal bytes
// and matches introduced by DLE (144): 144 0 is a literal 144; 144 V [L] D
// copies a match whose length and distance bits are split between V and D
// by the factor.
//
// As in Deflate, a fast loop reads with a 64-bit local bit buffer straight
// from the input read ahead (FastBitReader.h), several symbols per refill,
// and lets the window run past its end within a step (MatchCopy.h) while
// worst-case margins hold; the careful loop through the bit reader does the
// rest. Both run the same state machine; the fast loop's symbol decoder
// chooses between the plain byte and the follower without a branch.
#include <memory>

#include "unzip/BitReader.h"
#include "unzip/Decoders.h"
#include "unzip/FastBitReader.h"
#include "unzip/MatchCopy.h"
#include "unzip/OutputWindow.h"

namespace unzip {
namespace {

constexpr unsigned kSets = 256;
constexpr unsigned kMaxFollowers = 64;  // counts are 6-bit values
constexpr std::uint32_t kReduceWindowSize = 16384;
static_assert(kReduceWindowSize <= kWindowSize,
              "the window holds the reduce window");
// The farthest match: distance high part 15 (factor 4) x 256 + 255 + 1.
static_assert(15 * 256 + 255 + 1 <= kReduceWindowSize,
              "matches stay in the window");
constexpr std::uint8_t kDle = 144;

// The longest match: length part 127 (factor 1), plus a length byte of 255,
// plus 3.
constexpr std::uint32_t kMaxMatch = 127 + 255 + 3;
// The fast loop decodes up to this many symbols per refill: each takes at
// most 9 bits (a flag bit and 8 plain bits), 6 x 9 = 54 of the 56 a refill
// leaves. Input margin: the refill's 8 bytes. Output: a group starts before
// the reduce window's end and writes at most 6 longest matches past it.
constexpr unsigned kSymbolsPerRefill = 6;
static_assert(kSymbolsPerRefill * (1 + 8) <= kFastBitsAfterRefill,
              "a group fits one refill");
constexpr std::int32_t kFastInputMargin = kFastRefillBytes;
static_assert(kReduceWindowSize + kSymbolsPerRefill * kMaxMatch <=
                  kWindowSize + kWindowSlack,
              "a group stays within the buffer");

struct TFollowerSets {
  std::uint8_t Count[kSets];
  std::uint8_t IndexBits[kSets];  // B(Count), see below
  // Indexed by 6 bits: the index bits beyond B(Count) repeat the first
  // 2^B entries, so that the fast loop looks a follower up unmasked.
  // Entries from Count to 2^B stay 0 (damaged data may index them).
  std::uint8_t Follower[kSets][kMaxFollowers];
};

// B(N): bits of an index into a set of N followers (APPNOTE 5.2.4); at
// least 1 for a non-empty set.
unsigned IndexBits(unsigned n) {
  unsigned bits = 1;
  while ((1u << bits) < n) ++bits;
  return bits;
}

// Where the DLE state machine stands between two symbols.
struct TDleState {
  std::uint8_t Last =
      0;          // the previous symbol, whose follower set codes the next
  int State = 0;  // 0: plain; 1: after DLE; 2: before L; 3: before D
  std::uint32_t V = 0;
  std::uint32_t Length = 0;
};

// The DLE state machine over the window; the symbols come from a bit
// reader of either kind (Take).
class TReduceDecoder {
 public:
  TReduceDecoder(const TFollowerSets& sets, unsigned factor)
      : sets_(&sets),
        lengthMask_(0xFFu >> factor),         // 0x7F, 0x3F, 0x1F, 0x0F
        distanceShift_(8 - factor),           // 7, 6, 5, 4
        distanceMask_((1u << factor) - 1) {}  // 0x01, 0x03, 0x07, 0x0F

  TDleState State;

  // The careful symbol decoder, through the bit reader.
  std::uint8_t NextSymbol() {
    const unsigned set = State.Last;
    std::uint8_t symbol;
    // An index of B(N) bits may exceed N - 1 in damaged data; it still lies
    // inside the 64-entry set.
    if (sets_->Count[set] == 0 || ReadBits(1) != 0)
      symbol = static_cast<std::uint8_t>(ReadBits(8));
    else
      symbol = sets_->Follower[set][ReadBits(sets_->IndexBits[set])];
    State.Last = symbol;
    return symbol;
  }

  // The same without a branch, from the fast reader's pending bits: the
  // flag, the plain byte and the follower are all looked at, one chosen.
  std::uint8_t NextSymbol(TFastBitReader& in) {
    const unsigned set = State.Last;
    const auto bits = static_cast<std::uint32_t>(in.Bits());
    const std::uint32_t flagged =
        sets_->Count[set] != 0;  // a flag bit comes first
    const std::uint32_t followerBits = 1 + sets_->IndexBits[set];
    const std::uint32_t plain =
        0 - ((bits | (flagged ^ 1)) & 1);  // all ones or 0
    const std::uint32_t byte = (bits >> flagged) & 0xFF;
    const std::uint32_t follower =
        sets_->Follower[set][(bits >> 1) & (kMaxFollowers - 1)];
    const auto symbol =
        static_cast<std::uint8_t>((byte & plain) | (follower & ~plain));
    in.Consume(((8 + flagged) & plain) | (followerBits & ~plain));
    State.Last = symbol;
    return symbol;
  }

  // Feeds one symbol to the state machine; a match is copied with copy
  // (distance, length). Returns the bytes output.
  template <class PutLiteral, class Copy>
  std::uint32_t Feed(std::uint8_t symbol, PutLiteral putLiteral, Copy copy) {
    TDleState& s = State;
    switch (s.State) {
      case 0:
        if (symbol != kDle) {
          putLiteral(symbol);
          return 1;
        }
        s.State = 1;
        return 0;
      case 1:
        if (symbol == 0) {
          putLiteral(kDle);
          s.State = 0;
          return 1;
        }
        s.V = symbol;
        s.Length = s.V & lengthMask_;
        s.State = s.Length == lengthMask_ ? 2 : 3;
        return 0;
      case 2:
        s.Length += symbol;
        s.State = 3;
        return 0;
      default: {
        const std::uint32_t distance =
            ((s.V >> distanceShift_) & distanceMask_) * 256 + symbol + 1;
        s.State = 0;
        return copy(distance, s.Length + 3);
      }
    }
  }

 private:
  const TFollowerSets* sets_;
  std::uint32_t lengthMask_;
  unsigned distanceShift_;
  std::uint32_t distanceMask_;
};

enum class FastExit { kMargin, kWriteError };

// The fast loop: while a refill's input is left. The window runs past its
// end within a group of symbols and is written after it. The block test
// before each symbol enters a block where the careful loop would, and its
// abort test follows as there.
FastExit DecodeReducedFast(TReduceDecoder& shared, std::uint32_t& position,
                           std::int64_t& remaining) {
  TReduceDecoder decoder = shared;  // kept in registers
  TFastBitReader in(kFastInputMargin);
  std::uint8_t* const window = UnzipState.Window;
  std::uint32_t pos = position;
  std::int64_t left = remaining;
  FastExit exit = FastExit::kMargin;
  const auto putLiteral = [&](std::uint8_t byte) { window[pos++] = byte; };
  const auto copy = [&](std::uint32_t distance, std::uint32_t length) {
    CopyMatchNoFlush(window, kReduceWindowSize, pos, distance, length);
    pos += length;
    return length;
  };
  while (left > 0 && in.Room()) {
    if (in.PastBlock()) {
      in.EnterNextBlock();
      if (UnzipState.AbortFlag) break;
    }
    in.Refill();
    for (unsigned k = 0; k < kSymbolsPerRefill && left > 0; ++k) {
      if (k != 0 && in.PastBlock()) break;
      const std::uint8_t symbol = decoder.NextSymbol(in);
      if (decoder.State.State == 0 && symbol != kDle) {
        window[pos++] = symbol;
        --left;
      } else {
        left -= decoder.Feed(symbol, putLiteral, copy);
      }
    }
    if (pos >= kReduceWindowSize &&
        !FlushWindowPastEnd(window, kReduceWindowSize, pos)) {
      exit = FastExit::kWriteError;
      break;
    }
  }
  shared.State = decoder.State;
  position = pos;
  remaining = left;
  return exit;
}

}  // namespace

TUnzipResult DecodeReduced(int method) {
  TUnzipState& s = UnzipState;
  EmptyInput();
  EmptyBitReader();
  const unsigned factor = static_cast<unsigned>(method - 1);  // 1..4

  auto sets = std::make_unique<TFollowerSets>();
  *sets = TFollowerSets{};
  for (int set = kSets - 1; set >= 0; --set) {
    const unsigned n = ReadBits(6);
    sets->Count[set] = static_cast<std::uint8_t>(n);
    sets->IndexBits[set] = static_cast<std::uint8_t>(IndexBits(n));
    std::uint8_t* const followers = sets->Follower[set];
    for (unsigned k = 0; k < n; ++k)
      followers[k] = static_cast<std::uint8_t>(ReadBits(8));
    if (n != 0) {
      const unsigned mask = (1u << sets->IndexBits[set]) - 1;
      for (unsigned k = mask + 1; k < kMaxFollowers; ++k)
        followers[k] = followers[k & mask];
    }
  }

  TReduceDecoder decoder(*sets, factor);
  std::int64_t remaining = s.UncompressedSize;
  std::uint32_t position = 0;
  while (remaining > 0 && !s.InputExhausted && !s.AbortFlag) {
    if (ReadAheadInputEnd() - (s.Input + s.InputPosition) >= kFastInputMargin) {
      if (DecodeReducedFast(decoder, position, remaining) ==
          FastExit::kWriteError)
        return kUnzipWriteError;
      continue;
    }
    bool written = true;
    const std::uint8_t symbol = decoder.NextSymbol();
    remaining -= decoder.Feed(
        symbol,
        [&](std::uint8_t byte) {
          written = PutByte(s.Window, kReduceWindowSize, position, byte);
        },
        [&](std::uint32_t distance, std::uint32_t length) {
          written = CopyMatch(s.Window, kReduceWindowSize, position, distance,
                              length);
          return length;
        });
    if (!written) return kUnzipWriteError;
  }
  if (s.AbortFlag) return kUnzipAborted;
  return WriteWindow(position) ? kUnzipOk : kUnzipWriteError;
}

}  // namespace unzip
