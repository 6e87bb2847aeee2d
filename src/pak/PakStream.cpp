// Block reads, block writes and the bounded copy of TStream (PakStream.h).
#include "pak/PakStream.h"

#include <algorithm>
#include <vector>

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
  std::vector<std::uint8_t> block(std::min(count, kCopyBufferSize));
  while (count > 0) {
    const std::uint32_t want =
        std::min(count, static_cast<std::uint32_t>(block.size()));
    const std::uint32_t got = source.Read(block.data(), want);
    WriteBuffer(block.data(), got);
    if (got != want) throw EReadError("Stream read error");
    count -= got;
  }
}

}  // namespace pak
