// The byte stream that the package classes read their records from and copy
// members through: plain reads that may come up short, block reads and
// writes that raise when they can't move the whole block, and a bounded
// block copy between two streams.
//
// Callers: the header and directory classes (any stream), TvokPak (file
// streams), the package tool, and tests (in-memory streams).
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace pak {

class TStream {
 public:
  virtual ~TStream() = default;

  // Moves up to count bytes from the current position; fewer only at the
  // end of the stream. A device that fails to read raises EReadError: taken
  // as an early end, it would let a package's header be read as defaults
  // and written back over the real one.
  virtual std::uint32_t Read(void* buffer, std::uint32_t count) = 0;
  // Stores up to count bytes at the current position; returns how many were
  // stored.
  virtual std::uint32_t Write(const void* buffer, std::uint32_t count) = 0;
  // Moves the position and returns the new one; a position past the end is
  // allowed. Raises EStreamError when the stream refuses.
  virtual std::uint64_t Seek(std::int64_t offset,
                             platform::SeekOrigin origin) = 0;
  virtual std::uint64_t Size() = 0;

  // Read / Write of exactly count bytes, or EReadError / EWriteError.
  void ReadBuffer(void* buffer, std::uint32_t count);
  void WriteBuffer(const void* buffer, std::uint32_t count);

  // Copies count bytes from source's position to this stream's position in
  // blocks of at most kCopyBufferSize bytes. When source ends early, the
  // bytes it had are written before EReadError is raised.
  void CopyFrom(TStream& source, std::uint32_t count);
};

}  // namespace pak
