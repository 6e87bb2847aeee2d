// Block reads, block writes and the bounded copy of TStream (PakStream.h).
#include "pak/PakStream.h"

#include <algorithm>
#include <memory>

#include "pak/PakGlobals.h"

namespace pak {

TPakError TStream::ReadBuffer(void* buffer, std::uint32_t count) {
  if (count == 0) return TPakError();
  std::uint32_t done = 0;
  if (TPakError error = Read(buffer, count, &done)) return error;
  return done == count ? TPakError() : ReadError();
}

TPakError TStream::WriteBuffer(const void* buffer, std::uint32_t count) {
  if (count == 0) return TPakError();
  std::uint32_t done = 0;
  if (TPakError error = Write(buffer, count, &done)) return error;
  return done == count ? TPakError() : WriteError();
}

TPakError TStream::CopyFrom(TStream& source, std::uint32_t count) {
  // No bigger than what the source still holds: a member whose size field
  // lies needs no 60 KB block for the few bytes there are. Read fills the
  // block, so it is not zeroed first.
  std::uint64_t position = 0;
  std::uint64_t size = 0;
  if (TPakError error =
          source.Seek(0, platform::SeekOrigin::kCurrent, &position))
    return error;
  if (TPakError error = source.Size(&size)) return error;
  const std::uint64_t left = size > position ? size - position : 0;
  const std::size_t blockSize =
      static_cast<std::size_t>(std::max<std::uint64_t>(
          1, std::min<std::uint64_t>({count, kCopyBufferSize, left})));
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[blockSize]);
  while (count > 0) {
    const std::uint32_t want =
        std::min(count, static_cast<std::uint32_t>(blockSize));
    std::uint32_t got = 0;
    if (TPakError error = source.Read(block.get(), want, &got)) return error;
    if (TPakError error = WriteBuffer(block.get(), got)) return error;
    if (got != want) return ReadError();
    count -= got;
  }
  return TPakError();
}

}  // namespace pak
