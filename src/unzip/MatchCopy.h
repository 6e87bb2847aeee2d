// The back-reference copy of every LZ77-style method: length bytes from
// distance back in the circular output window, flushing the window when it
// fills. A source before the member's first byte reads the window's initial
// zeros; overlapping copies go forward byte by byte, so they repeat what
// they have just written (APPNOTE 5.2 and 5.3, RFC 1951 section 3.2.3).
// Callers: the Deflate, Reduce and Implode decoders.
#pragma once

#include <cstdint>
#include <cstring>

#include "unzip/OutputWindow.h"

namespace unzip {

// window: windowSize bytes (a power of two); position: the next byte to
// write, flushed with WriteWindow when it reaches windowSize. False when a
// flush fails.
[[nodiscard]] inline bool CopyMatch(std::uint8_t* window, std::uint32_t windowSize,
                                    std::uint32_t& position, std::uint32_t distance,
                                    std::uint32_t length) {
  const std::uint32_t mask = windowSize - 1;
  std::uint32_t from = (position - distance) & mask;
  while (length-- > 0) {
    window[position++] = window[from];
    from = (from + 1) & mask;
    if (position == windowSize) {
      if (!WriteWindow(windowSize)) return false;
      position = 0;
    }
  }
  return true;
}

// Stores one output byte, flushing a full window.
[[nodiscard]] inline bool PutByte(std::uint8_t* window, std::uint32_t windowSize,
                                  std::uint32_t& position, std::uint8_t byte) {
  window[position++] = byte;
  if (position == windowSize) {
    position = 0;
    return WriteWindow(windowSize);
  }
  return true;
}

// The fast loops' copy: the caller guarantees position + length <= the
// window size, so no flush falls inside. A source that lies wholly before
// the destination is copied in 8-byte chunks when the distance is 8 or more
// (each chunk then reads only bytes already in place; the last chunk is
// aligned to the end, so exactly length bytes are written).
inline void CopyMatchNoFlush(std::uint8_t* window, std::uint32_t windowSize, std::uint32_t position,
                             std::uint32_t distance, std::uint32_t length) {
  const std::uint32_t from = (position - distance) & (windowSize - 1);
  std::uint8_t* dst = window + position;
  if (from < position) {
    const std::uint8_t* src = window + from;
    if (distance >= 8 && length >= 8) {
      const std::uint32_t last = length - 8;
      for (std::uint32_t i = 0; i < last; i += 8) std::memcpy(dst + i, src + i, 8);
      std::memcpy(dst + last, src + last, 8);
    } else if (distance == 1) {
      std::memset(dst, *src, length);
    } else {
      for (std::uint32_t i = 0; i < length; ++i) dst[i] = src[i];
    }
    return;
  }
  // The source starts in the window's upper part: earlier history, or the
  // initial zeros on the first pass; it may wrap to the start.
  std::uint32_t f = from;
  for (std::uint32_t i = 0; i < length; ++i) {
    dst[i] = window[f];
    f = (f + 1) & (windowSize - 1);
  }
}

}  // namespace unzip
