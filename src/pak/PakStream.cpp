// Block reads, block writes and the bounded copy of TStream (PakStream.h).
#include "pak/PakStream.h"

#include <algorithm>
#include <memory>

#include "pak/PakGlobals.h"

namespace pak {

void TStream::ReadBuffer(void* buffer, std::uint32_t count) {
  if (count != 0 && Read(buffer, count) != count)
    throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::uint32_t count) {
  if (count != 0 && Write(buffer, count) != count)
    throw EWriteError("Stream write error");
}

void TStream::CopyFrom(TStream& source, std::uint32_t count) {
  // No bigger than what the source still holds: a member whose size field
  // lies needs no 60 KB block for the few bytes there are. Read fills the
  // block, so it is not zeroed first.
  const std::uint64_t position = source.Seek(0, platform::SeekOrigin::kCurrent);
  const std::uint64_t size = source.Size();
  const std::uint64_t left = size > position ? size - position : 0;
  const std::size_t blockSize =
      static_cast<std::size_t>(std::max<std::uint64_t>(
          1, std::min<std::uint64_t>({count, kCopyBufferSize, left})));
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[blockSize]);
  while (count > 0) {
    const std::uint32_t want =
        std::min(count, static_cast<std::uint32_t>(blockSize));
    const std::uint32_t got = source.Read(block.get(), want);
    WriteBuffer(block.get(), got);
    if (got != want) throw EReadError("Stream read error");
    count -= got;
  }
}

}  // namespace pak
