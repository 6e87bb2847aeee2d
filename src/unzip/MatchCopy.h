// The back-reference copy of every LZ77-style method: length bytes from
// distance back in the circular output window, flushing the window when it
// fills. A source before the member's first byte reads the window's initial
// zeros; overlapping copies go forward byte by byte, so they repeat what
// they have just written (APPNOTE 5.3-5.5, RFC 1951 section 3.2.3).
// Callers: the Deflate, Reduce and Implode decoders (their careful paths).
#pragma once

#include <cstdint>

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

}  // namespace unzip
