// The bit reader of the decoders' fast loops: a 64-bit local buffer filled
// straight from the current 2048-byte input block, with no bounds test per
// read. A fast loop runs only while Room() holds, which its caller's input
// margin guarantees; it never refills the block itself, so the abort and
// input-exhausted flags (set only by RefillInput) can't change inside it.
// Callers: the fast loops of DecodeDeflated and DecodeImploded.
#pragma once

#include <cstdint>
#include <cstring>

#include "unzip/BitReader.h"
#include "unzip/DecodeTable.h"

namespace unzip {

// Bits pending after every Refill: at least 56.
constexpr unsigned kFastBitsAfterRefill = 56;
// Bytes a Refill may read at the read pointer.
constexpr std::int32_t kFastRefillBytes = 8;
// Bytes a Refill may advance the read pointer.
constexpr std::int32_t kFastRefillAdvance = 7;

class TFastBitReader {
 public:
  // Takes over the state's pending bits and the rest of the input block;
  // Room() then holds while at least margin unread bytes remain.
  explicit TFastBitReader(std::int32_t margin)
      : start_(UnzipState.InputBuffer + UnzipState.InputPosition),
        in_(start_),
        limit_(UnzipState.InputEnd + 1 - margin),
        bits_(UnzipState.BitBuffer),
        count_(UnzipState.BitCount) {}

  // Whole bytes loaded but not used go back to the input block, so that
  // the state's bit buffer holds fewer than 32 bits as the bit reader
  // expects.
  ~TFastBitReader() {
    std::uint32_t giveBack = count_ >> 3;
    const auto loaded = static_cast<std::uint32_t>(in_ - start_);
    if (giveBack > loaded) giveBack = loaded;
    in_ -= giveBack;
    count_ -= 8 * giveBack;
    UnzipState.BitBuffer = static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << count_) - 1));
    UnzipState.BitCount = static_cast<std::uint8_t>(count_);
    UnzipState.InputPosition = static_cast<std::int16_t>(in_ - UnzipState.InputBuffer);
  }
  TFastBitReader(const TFastBitReader&) = delete;
  TFastBitReader& operator=(const TFastBitReader&) = delete;

  bool Room() const { return in_ - UnzipState.InputBuffer <= limit_; }

  // Bits above the count are the next stream bits, so or-ing them in again
  // is harmless; afterwards 56 <= count <= 63.
  void Refill() {
    std::uint64_t word;
    std::memcpy(&word, in_, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    bits_ |= word << count_;
    in_ += (63 - count_) >> 3;
    count_ |= 56;
  }

  std::uint32_t Peek(unsigned n) const { return static_cast<std::uint32_t>(bits_) & kBitMask[n]; }
  void Consume(unsigned n) {
    bits_ >>= n;
    count_ -= n;
  }
  std::uint32_t Take(unsigned n) {
    const std::uint32_t value = Peek(n);
    Consume(n);
    return value;
  }

  // The final entry of the next code, following a link; the link's bits
  // are consumed, the entry's own are not. invert is all ones for Implode.
  TDecodeEntry Lookup(const TDecodeEntry* table, unsigned rootBits, std::uint32_t invert) {
    TDecodeEntry e = table[(static_cast<std::uint32_t>(bits_) ^ invert) & kBitMask[rootBits]];
    if (e.Operation > kOpLinkBase && e.Operation <= kOpLinkLast) {
      Consume(e.Bits);
      e = table[e.Value + ((static_cast<std::uint32_t>(bits_) ^ invert) &
                           kBitMask[e.Operation - kOpLinkBase])];
    }
    return e;
  }

 private:
  const std::uint8_t* const start_;
  const std::uint8_t* in_;
  const std::int32_t limit_;  // the last read position with margin bytes behind it
  std::uint64_t bits_;
  unsigned count_;
};

}  // namespace unzip
