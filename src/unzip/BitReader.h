// The input side of the extraction state: 2048-byte input blocks and the
// least-significant-bit-first bit reader of the APPNOTE's methods and of
// RFC 1951 section 3.1.1.
// Callers: every decoder, and ExtractZipMember for the data descriptor.
//
// To read an n-bit value: EnsureBits(n); v = BitBuffer & kBitMask[n];
// SkipBits(n).
#pragma once

#include <cstdint>

#include "unzip/UnzipState.h"

namespace unzip {

// kBitMask[n] = 2^n - 1 for n = 0..16.
extern const std::uint32_t kBitMask[17];

// Loads the next 2048-byte block. Beyond compressed size + 2 bytes, or on a
// failed or empty read, sets InputExhausted and hands out filler instead.
// Pumps messages and polls the abort key before each real read.
void RefillInput();

// The end of the input that blocks already read ahead can supply: the
// current block and those behind it in the read-ahead buffer that the
// refill limit lets through. The fast loops decode up to there and call
// RefillInput as they cross into each block, which then reads nothing.
const std::uint8_t* ReadAheadInputEnd();

inline std::uint8_t FetchInputByte() {
  TUnzipState& s = UnzipState;
  if (s.InputPosition > s.InputEnd) RefillInput();
  return s.Input[s.InputPosition++];
}

// n in 1..16: at most 15 bits are pending on entry, so at most 23 after.
inline void EnsureBits(unsigned n) {
  TUnzipState& s = UnzipState;
  while (s.BitCount < n) {
    s.BitBuffer |= static_cast<std::uint32_t>(FetchInputByte()) << s.BitCount;
    s.BitCount = static_cast<std::uint8_t>(s.BitCount + 8);
  }
}

inline void SkipBits(unsigned n) {
  TUnzipState& s = UnzipState;
  s.BitBuffer >>= n;
  s.BitCount = static_cast<std::uint8_t>(s.BitCount - n);
}

// EnsureBits, mask and SkipBits in one.
inline std::uint32_t ReadBits(unsigned n) {
  EnsureBits(n);
  const std::uint32_t value = UnzipState.BitBuffer & kBitMask[n];
  SkipBits(n);
  return value;
}

}  // namespace unzip
