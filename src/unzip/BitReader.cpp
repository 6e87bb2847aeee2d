// RefillInput and the bit masks (see BitReader.h).
#include "unzip/BitReader.h"

#include <cstring>

#include "unzip/Progress.h"

namespace unzip {

const std::uint32_t kBitMask[17] = {
    0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F, 0x003F, 0x007F, 0x00FF,
    0x01FF, 0x03FF, 0x07FF, 0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF};

namespace {

// The current block goes to InputBuffer, where it stays as filler.
void KeepBlockAsFiller() {
  TUnzipState& s = UnzipState;
  if (s.Input != s.InputBuffer && s.InputEnd >= 0)
    std::memcpy(s.InputBuffer, s.Input,
                static_cast<std::size_t>(s.InputEnd) + 1);
  s.Input = s.InputBuffer;
}

// Makes the next block of the read-ahead buffer the current one, reading
// ahead first when none is left. Returns the block length, 0 when the
// archive supplied nothing (its end, or a failed read); the current block
// then stays in InputBuffer as filler.
std::uint32_t TakeBlock() {
  TUnzipState& s = UnzipState;
  if (s.ReadAheadPosition == s.ReadAheadEnd) {
    // The read overwrites the buffer that the current block lies in.
    KeepBlockAsFiller();
    // No further ahead than the refill limit can use: the rest of the
    // member and one block beyond, so that small members read little.
    std::int64_t wanted =
        static_cast<std::int64_t>(s.CompressedSize) + 2 - s.BytesRead;
    wanted = (wanted / kInputBlockSize + 2) * kInputBlockSize;
    if (wanted > static_cast<std::int64_t>(kReadAheadSize))
      wanted = kReadAheadSize;
    if (wanted < kInputBlockSize) wanted = kInputBlockSize;
    std::uint32_t done = 0;
    s.ReadAheadPosition = 0;
    s.ReadAheadEnd = 0;
    if (NoteError(platform::Files().Read(s.ArchiveFile, s.ReadAhead,
                                         static_cast<std::uint32_t>(wanted),
                                         &done)) != platform::kErrSuccess ||
        done == 0)
      return 0;
    s.ReadAheadEnd = done;
  }
  std::uint32_t length = s.ReadAheadEnd - s.ReadAheadPosition;
  if (length > kInputBlockSize) length = kInputBlockSize;
  s.Input = s.ReadAhead + s.ReadAheadPosition;
  s.ReadAheadPosition += length;
  return length;
}

}  // namespace

void RefillInput() {
  TUnzipState& s = UnzipState;
  // Blocks run past the member into whatever follows it; once they have gone
  // more than 2 bytes beyond the compressed size the decoder is reading
  // garbage, and gets the old block again as filler.
  if (static_cast<std::int64_t>(s.BytesRead) >
      static_cast<std::int64_t>(s.CompressedSize) + 2) {
    s.InputExhausted = true;
    KeepBlockAsFiller();
    s.InputPosition = 0;
    s.InputEnd = kInputBlockSize - 1;
    return;
  }
  PumpMessages();
  PollAbortKey();
  std::uint32_t length = TakeBlock();
  if (length == 0) {
    s.InputExhausted = true;
    length = kInputBlockSize;  // the stale contents count as a block of filler
  }
  s.BytesRead = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(s.BytesRead) + length);
  s.InputEnd = static_cast<std::int32_t>(length) - 1;
  s.InputPosition = 0;
}

const std::uint8_t* ReadAheadInputEnd() {
  const TUnzipState& s = UnzipState;
  const std::uint8_t* const blockEnd = s.Input + s.InputEnd + 1;
  if (s.Input == s.InputBuffer) return blockEnd;
  // The refill limit lets a further block through while the bytes read
  // before it are at most compressed size + 2.
  const std::int64_t room = static_cast<std::int64_t>(s.CompressedSize) + 2 -
                            static_cast<std::int64_t>(s.BytesRead);
  const std::int64_t further =
      room < 0 ? 0 : (room / kInputBlockSize + 1) * kInputBlockSize;
  const std::int64_t ahead = s.ReadAhead + s.ReadAheadEnd - blockEnd;
  return blockEnd + (further < ahead ? further : ahead);
}

}  // namespace unzip
