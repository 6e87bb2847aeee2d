// DecodeReduced: methods 2 to 5, Reducing with compression factor 1 to 4
// (APPNOTE 5.2). Bytes are coded against follower sets of the previous byte
// (a probabilistic first stage); the byte stream then holds literal bytes
// and matches introduced by DLE (144): 144 0 is a literal 144; 144 V [L] D
// copies a match whose length and distance bits are split between V and D
// by the factor.
#include <memory>

#include "unzip/BitReader.h"
#include "unzip/Decoders.h"
#include "unzip/MatchCopy.h"
#include "unzip/OutputWindow.h"

namespace unzip {
namespace {

constexpr unsigned kSets = 256;
constexpr unsigned kMaxFollowers = 64;  // counts are 6-bit values
constexpr std::uint32_t kReduceWindowSize = 16384;
static_assert(kReduceWindowSize <= kWindowSize, "the window holds the reduce window");
// The farthest match: distance high part 15 (factor 4) x 256 + 255 + 1.
static_assert(15 * 256 + 255 + 1 <= kReduceWindowSize, "matches stay in the window");
constexpr std::uint8_t kDle = 144;

struct TFollowerSets {
  std::uint8_t Count[kSets];
  std::uint8_t Follower[kSets][kMaxFollowers];
};

// B(N): bits of an index into a set of N followers (APPNOTE 5.2.4); at
// least 1 for a non-empty set.
unsigned IndexBits(unsigned n) {
  unsigned bits = 1;
  while ((1u << bits) < n) ++bits;
  return bits;
}

}  // namespace

TUnzipResult DecodeReduced(int method) {
  TUnzipState& s = UnzipState;
  EmptyInput();
  EmptyBitReader();
  const unsigned factor = static_cast<unsigned>(method - 1);  // 1..4
  const std::uint32_t lengthMask = 0xFFu >> factor;           // 0x7F, 0x3F, 0x1F, 0x0F
  const unsigned distanceShift = 8 - factor;                  // 7, 6, 5, 4
  const std::uint32_t distanceMask = (1u << factor) - 1;      // 0x01, 0x03, 0x07, 0x0F

  auto sets = std::make_unique<TFollowerSets>();
  *sets = TFollowerSets{};
  for (int set = kSets - 1; set >= 0; --set) {
    const unsigned n = ReadBits(6);
    sets->Count[set] = static_cast<std::uint8_t>(n);
    for (unsigned k = 0; k < n; ++k)
      sets->Follower[set][k] = static_cast<std::uint8_t>(ReadBits(8));
  }

  std::int64_t remaining = s.UncompressedSize;
  std::uint32_t position = 0;
  std::uint8_t last = 0;
  int state = 0;
  std::uint32_t v = 0;
  std::uint32_t length = 0;
  while (remaining > 0 && !s.InputExhausted && !s.AbortFlag) {
    std::uint8_t symbol;
    const unsigned n = sets->Count[last];
    if (n == 0 || ReadBits(1) != 0) {
      symbol = static_cast<std::uint8_t>(ReadBits(8));
    } else {
      // An index of B(N) bits may exceed N - 1 in damaged data; it still
      // lies inside the 64-entry set.
      symbol = sets->Follower[last][ReadBits(IndexBits(n))];
    }
    last = symbol;
    switch (state) {
      case 0:
        if (symbol != kDle) {
          if (!PutByte(s.Window, kReduceWindowSize, position, symbol)) return kUnzipWriteError;
          --remaining;
        } else {
          state = 1;
        }
        break;
      case 1:
        if (symbol == 0) {
          if (!PutByte(s.Window, kReduceWindowSize, position, kDle)) return kUnzipWriteError;
          --remaining;
          state = 0;
        } else {
          v = symbol;
          length = v & lengthMask;
          state = length == lengthMask ? 2 : 3;
        }
        break;
      case 2:
        length += symbol;
        state = 3;
        break;
      default: {
        const std::uint32_t distance = ((v >> distanceShift) & distanceMask) * 256 + symbol + 1;
        if (!CopyMatch(s.Window, kReduceWindowSize, position, distance, length + 3))
          return kUnzipWriteError;
        remaining -= length + 3;
        state = 0;
        break;
      }
    }
  }
  if (s.AbortFlag) return kUnzipAborted;
  return WriteWindow(position) ? kUnzipOk : kUnzipWriteError;
}

}  // namespace unzip
