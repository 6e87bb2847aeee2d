// Decoding one prefix code through the bit reader with a decode tree: the
// careful path that every table-driven decoder uses.
// Callers: DecodeDeflated (outside its fast loop) and DecodeImploded.
#pragma once

#include <cstdint>

#include "unzip/BitReader.h"
#include "unzip/DecodeTable.h"

namespace unzip {

// Looks up the next code and consumes its bits; returns the final entry
// (never a link). invert is all ones for Implode, whose codes are looked up
// with the complement of the pending bits, 0 otherwise. An entry of
// operation kOpInvalid consumes nothing; its caller stops with bad data.
inline TDecodeEntry DecodeEntry(const TDecodeTable& tree, unsigned rootBits,
                                std::uint32_t invert) {
  EnsureBits(rootBits);
  TDecodeEntry e =
      tree.Entries[(UnzipState.BitBuffer ^ invert) & kBitMask[rootBits]];
  while (e.Operation > kOpLinkBase && e.Operation <= kOpLinkLast) {
    SkipBits(e.Bits);
    const unsigned subBits = e.Operation - kOpLinkBase;
    EnsureBits(subBits);
    e = tree.Entries[e.Value +
                     ((UnzipState.BitBuffer ^ invert) & kBitMask[subBits])];
  }
  if (e.Operation != kOpInvalid) SkipBits(e.Bits);
  return e;
}

}  // namespace unzip
