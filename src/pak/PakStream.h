// The byte stream that the package classes read their records from and copy
// members through: plain reads that may come up short, block reads and
// writes that fail when they can't move the whole block, and a bounded block
// copy between two streams. Every call that can fail returns its TPakError;
// what it gives through a pointer is valid only when it did not fail.
//
// Callers: the header and directory classes (any stream), TvokPak (file
// streams), the package tool, and tests (in-memory streams).
#pragma once

#include <cstdint>

#include "pak/PakError.h"
#include "platform/Platform.h"

namespace pak {

class TStream {
 public:
  virtual ~TStream() = default;

  // Moves up to count bytes from the current position and puts their number
  // in *done; fewer only at the end of the stream. A device that fails to
  // read fails the call: taken as an early end, it would let a package's
  // header be read as defaults and written back over the real one.
  virtual TPakError Read(void* buffer, std::uint32_t count,
                         std::uint32_t* done) = 0;
  // Stores up to count bytes at the current position and puts how many were
  // stored in *done. A device that fails to write fails the call with its
  // error code (a full disk may still have stored some).
  virtual TPakError Write(const void* buffer, std::uint32_t count,
                          std::uint32_t* done) = 0;
  // Moves the position and puts the new one in *position when that is
  // given; a position past the end is allowed. Fails when the stream
  // refuses.
  virtual TPakError Seek(std::int64_t offset, platform::SeekOrigin origin,
                         std::uint64_t* position = nullptr) = 0;
  virtual TPakError Size(std::uint64_t* size) = 0;

  // Read / Write of exactly count bytes, or a read / write failure.
  TPakError ReadBuffer(void* buffer, std::uint32_t count);
  TPakError WriteBuffer(const void* buffer, std::uint32_t count);

  // Copies count bytes from source's position to this stream's position in
  // blocks of at most kCopyBufferSize bytes. When source ends early, the
  // bytes it had are written before the read failure is returned.
  TPakError CopyFrom(TStream& source, std::uint32_t count);
};

}  // namespace pak
