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
#include "unzip/UnzipState.h"

namespace unzip {

// window: windowSize bytes (a power of two); position: the next byte to
// write, flushed with WriteWindow when it reaches windowSize. False when a
// flush fails.
[[nodiscard]] inline bool CopyMatch(std::uint8_t* window,
                                    std::uint32_t windowSize,
                                    std::uint32_t& position,
                                    std::uint32_t distance,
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
[[nodiscard]] inline bool PutByte(std::uint8_t* window,
                                  std::uint32_t windowSize,
                                  std::uint32_t& position, std::uint8_t byte) {
  window[position++] = byte;
  if (position == windowSize) {
    position = 0;
    return WriteWindow(windowSize);
  }
  return true;
}

// length bytes from src to dst, which don't overlap: in chunks, the last
// one aligned to the end, so that no byte beyond either range is touched.
inline void CopyDisjoint(std::uint8_t* dst, const std::uint8_t* src,
                         std::uint32_t length) {
  if (length >= 16) {
    const std::uint32_t last = length - 16;
    for (std::uint32_t i = 0; i < last; i += 16)
      std::memcpy(dst + i, src + i, 16);
    std::memcpy(dst + last, src + last, 16);
  } else if (length >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + length - 8, src + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + length - 4, src + length - 4, 4);
  } else {
    for (std::uint32_t i = 0; i < length; ++i) dst[i] = src[i];
  }
}

// length bytes from distance back to dst, the source lying wholly before
// dst in the buffer. Where they overlap the copy repeats what it has just
// written: in 8-byte chunks if the distance is 8 or more (each chunk then
// reads only bytes already in place), the last one aligned to the end.
inline void CopyBehind(std::uint8_t* dst, std::uint32_t distance,
                       std::uint32_t length) {
  const std::uint8_t* src = dst - distance;
  if (distance >= length) {
    CopyDisjoint(dst, src, length);
  } else if (distance >= 8) {
    const std::uint32_t last = length - 8;
    for (std::uint32_t i = 0; i < last; i += 8)
      std::memcpy(dst + i, src + i, 8);
    std::memcpy(dst + last, src + last, 8);
  } else if (distance == 1) {
    std::memset(dst, *src, length);
  } else {
    for (std::uint32_t i = 0; i < length; ++i) dst[i] = src[i];
  }
}

// The fast loops' copy: the caller guarantees that position + length stays
// within the buffer (kWindowSize + kWindowSlack bytes), so no flush falls
// inside; a fast loop lets the window run past its end and then writes it
// with FlushWindowPastEnd. Exactly length bytes are written: bytes behind
// the match are history that later matches may still reach.
inline void CopyMatchNoFlush(std::uint8_t* window, std::uint32_t windowSize,
                             std::uint32_t position, std::uint32_t distance,
                             std::uint32_t length) {
  std::uint8_t* dst = window + position;
  if (distance <= position) {
    CopyBehind(dst, distance, length);
    return;
  }
  // The source starts in the window's upper part, windowSize - distance
  // bytes after dst: earlier history, or the initial zeros on the first
  // pass. Up to the window's end it is copied forwards, which reads each
  // byte before this copy could overwrite it; from the window's start on
  // it lies distance bytes behind.
  const std::uint32_t from = position + windowSize - distance;
  std::uint32_t upper = windowSize - from;
  if (upper > length) upper = length;
  if (windowSize - distance >= upper) {
    CopyDisjoint(dst, window + from, upper);
  } else {
    for (std::uint32_t i = 0; i < upper; ++i) dst[i] = window[from + i];
  }
  if (upper < length) CopyBehind(dst + upper, distance, length - upper);
}

// After a fast-loop step that ran past the window's end: writes the whole
// window (windowSize bytes) and moves the bytes past its end to its start,
// where they belong. False when the write fails.
[[nodiscard]] inline bool FlushWindowPastEnd(std::uint8_t* window,
                                             std::uint32_t windowSize,
                                             std::uint32_t& position) {
  if (!WriteWindow(windowSize)) return false;
  position -= windowSize;
  std::memcpy(window, window + windowSize, position);
  return true;
}

}  // namespace unzip
