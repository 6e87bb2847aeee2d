// The one extraction state of the process, and emptying its input.
// Callers: ExtractZipMember and the decoders.
#include "unzip/UnzipState.h"

#include <cstring>

namespace unzip {

std::uint8_t ReadAheadBuffer[kReadAheadSize];
std::uint8_t InputBlock[kInputBlockSize];
TUnzipState UnzipState;

void ResetUnzipState() {
  UnzipState = TUnzipState();
  std::memset(InputBlock, 0, sizeof InputBlock);
}

void EmptyInput() {
  TUnzipState& s = UnzipState;
  const std::uint32_t unread = s.ReadAheadEnd - s.ReadAheadPosition;
  if (unread != 0) {
    std::uint64_t position = 0;
    platform::Files().Seek(s.ArchiveFile, -static_cast<std::int64_t>(unread),
                           platform::SeekOrigin::kCurrent, &position);
  }
  s.ReadAheadPosition = 0;
  s.ReadAheadEnd = 0;
  s.InputPosition = 0;
  s.InputEnd = -1;
}

}  // namespace unzip
