// The bit reader of the decoders' fast loops: a 64-bit local buffer filled
// straight from the read-ahead buffer, with no bounds test per read. It
// runs on across the 2048-byte input blocks that are already read ahead:
// as soon as it has used bits of the next block it calls RefillInput, which
// then reads nothing but does the block's accounting (bytes read, message
// pump, abort-key poll), as the careful bit reader would have on fetching
// that block's first byte. A fast loop runs only while Room() holds, which
// its caller's input margin guarantees; the input-exhausted flag can't be
// set inside it (it never goes past the blocks the refill limit lets
// through), and it tests the abort flag after each block it enters.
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
  // Takes over the state's pending bits and the input from the current
  // block on; Room() then holds while at least margin bytes of the input
  // read ahead (ReadAheadInputEnd) are unread.
  explicit TFastBitReader(std::int32_t margin)
      : start_(UnzipState.Input + UnzipState.InputPosition),
        in_(start_),
        blockEnd_(UnzipState.Input + UnzipState.InputEnd + 1),
        end_(ReadAheadInputEnd()),
        margin_(margin),
        bits_(UnzipState.BitBuffer),
        count_(UnzipState.BitCount) {}

  // Whole bytes loaded but not used go back to the input (those it loaded
  // itself), so that the state's bit buffer holds fewer than 32 bits as the
  // bit reader expects; a block whose bits were used is entered first.
  ~TFastBitReader() {
    unsigned count = Count();
    std::uint32_t giveBack = count >> 3;
    const auto loaded = static_cast<std::uint32_t>(in_ - start_);
    if (giveBack > loaded) giveBack = loaded;
    in_ -= giveBack;
    count -= 8 * giveBack;
    if (in_ > blockEnd_) EnterNextBlock();
    UnzipState.BitBuffer =
        static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << count) - 1));
    UnzipState.BitCount = static_cast<std::uint8_t>(count);
    UnzipState.InputPosition =
        static_cast<std::int16_t>(in_ - UnzipState.Input);
  }
  TFastBitReader(const TFastBitReader&) = delete;
  TFastBitReader& operator=(const TFastBitReader&) = delete;

  // Called at the start of each step of a fast loop, before Refill.
  bool Room() const { return end_ - in_ >= margin_; }

  // True once bits of the byte behind the current block have been used;
  // the first test alone decides all but the last few steps of a block.
  bool PastBlock() const {
    return in_ > blockEnd_ && in_ - (Count() >> 3) > blockEnd_;
  }
  // Accounts for the next block (RefillInput); it lies in memory directly
  // behind the current one. The caller tests the abort flag afterwards.
  void EnterNextBlock() {
    RefillInput();
    blockEnd_ = UnzipState.Input + UnzipState.InputEnd + 1;
  }

  // Bits above the count are the next stream bits, so or-ing them in again
  // is harmless; afterwards 56 <= count <= 63.
  void Refill() {
    std::uint64_t word;
    std::memcpy(&word, in_, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    bits_ |= word << (count_ & 63);
    in_ += 7 - ((count_ >> 3) & 7);
    count_ |= 56;
  }

  std::uint64_t Bits() const { return bits_; }
  std::uint32_t Peek(unsigned n) const {
    return static_cast<std::uint32_t>(bits_) & kBitMask[n];
  }
  void Consume(unsigned n) {
    bits_ >>= n;
    count_ -= n;
  }
  // Consumes the number of bits in the low byte of entry (at most 63); the
  // rest of entry only leaves meaningless bits above the count's byte,
  // which saves masking it in the hottest loops.
  void ConsumeEntry(std::uint32_t entry) {
    bits_ >>= (entry & 63);
    count_ -= entry;
  }
  std::uint32_t Take(unsigned n) {
    const std::uint32_t value = Peek(n);
    Consume(n);
    return value;
  }

  // The final entry of the next code, following a link; the link's bits
  // are consumed, the entry's own are not. invert is all ones for Implode.
  TDecodeEntry Lookup(const TDecodeEntry* table, unsigned rootBits,
                      std::uint32_t invert) {
    TDecodeEntry e = table[(static_cast<std::uint32_t>(bits_) ^ invert) &
                           kBitMask[rootBits]];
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
  const std::uint8_t* blockEnd_;
  const std::uint8_t* const end_;
  const std::int32_t margin_;
  unsigned Count() const { return count_ & 0xFF; }

  std::uint64_t bits_;
  // The pending bits' count in the low byte; the bits above it mean
  // nothing (ConsumeEntry).
  std::uint32_t count_;
};

}  // namespace unzip
