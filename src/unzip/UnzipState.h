// The process-wide extraction state: the member being extracted, its input
// block, the bit reader's pending bits, the output window and the CRC.
// ExtractZipMember sets it up for each member; the decoders read and update
// it through BitReader.h and OutputWindow.h. One member at a time: nothing
// here is re-entrant.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace unzip {

// Compressed input is accounted in blocks of this size: the refill limit,
// the progress percentage and the message pump all run per block.
constexpr int kInputBlockSize = 2048;
// Bytes fetched from the archive per system call; handed out as 2048-byte
// blocks in place, so that the accounting above is unchanged.
constexpr std::uint32_t kReadAheadSize = 64 * 1024;
static_assert(kReadAheadSize % kInputBlockSize == 0,
              "read-ahead hands out whole blocks");
// History and output buffer of every decoder: the largest window a method
// needs (Deflate's 32 KiB distance, RFC 1951 section 3.2.5).
constexpr std::uint32_t kWindowSize = 32768;
// Bytes allocated behind the window, which the fast loops of Deflate and
// Implode may fill past its end within one step before they write the
// window and move the excess to its start (MatchCopy.h).
constexpr std::uint32_t kWindowSlack = 512;

// Sizes of deflated members whose sizes follow the data (flag bit 3,
// compressed size 0 in the local header), which only the stream's end
// bounds: 100 below the largest 32-bit signed value.
constexpr std::int32_t kUnknownSizeMark = 2147483547;

// The general purpose flag bits the engine reads (APPNOTE 4.4.4).
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagImplode8K = 0x0002;        // 8 KiB dictionary
constexpr std::uint16_t kFlagImplodeLiterals = 0x0004;  // three trees
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;

// The read-ahead buffer and the input block, apart from the state so that
// they stay out of the programs' initialised data.
extern std::uint8_t ReadAheadBuffer[kReadAheadSize];
extern std::uint8_t InputBlock[kInputBlockSize];

struct TUnzipState {
  platform::FileHandle ArchiveFile = platform::kInvalidFile;
  platform::FileHandle OutputFile = platform::kInvalidFile;

  // The current block: a block of the read-ahead buffer, or InputBuffer,
  // which holds the local header and, once the input is exhausted, the
  // last block again as filler.
  const std::uint8_t* Input = nullptr;
  std::uint8_t* InputBuffer = InputBlock;
  std::int16_t InputPosition = 0;  // next byte to hand out
  std::int32_t InputEnd = -1;      // last valid byte; -1 empty

  std::uint32_t BitBuffer = 0;  // pending bits, the next one in bit 0
  std::uint8_t BitCount = 0;

  // kWindowSize bytes zero-filled per member, and kWindowSlack behind them.
  std::uint8_t* Window = nullptr;

  std::int32_t CompressedSize = 0;
  std::int32_t UncompressedSize = 0;
  std::int32_t BytesRead = 0;  // compressed bytes taken from the archive
  std::uint32_t Crc = 0;  // raw register: preset and complemented by the driver
  std::uint16_t MemberFlags = 0;
  bool AbortFlag = false;
  bool InputExhausted = false;
  std::uint16_t LastPercentage = 0;
  std::uint16_t AbortKey = 0;  // virtual-key code; 0 tests nothing

  // Bytes read ahead from the archive; those from ReadAheadPosition to
  // ReadAheadEnd not handed out yet.
  std::uint8_t* ReadAhead = ReadAheadBuffer;
  std::uint32_t ReadAheadPosition = 0;
  std::uint32_t ReadAheadEnd = 0;

  // The first system call that failed since the driver last looked, for
  // the log; kErrSuccess when none did.
  platform::WinError SystemError = platform::kErrSuccess;
};

extern TUnzipState UnzipState;

// The state and its input block as at the start of the process: for a test or
// fuzz run that extracts once more.
void ResetUnzipState();

// Notes a system call's error for the log (the first one counts, the
// others follow from it) and returns it.
inline platform::WinError NoteError(platform::WinError error) {
  if (error != platform::kErrSuccess &&
      UnzipState.SystemError == platform::kErrSuccess)
    UnzipState.SystemError = error;
  return error;
}

// Drops the current block and anything read ahead, putting the archive's
// position back behind the last byte handed out, so that the next fetch
// reads a fresh block from there.
void EmptyInput();

inline void EmptyBitReader() {
  UnzipState.BitBuffer = 0;
  UnzipState.BitCount = 0;
}

}  // namespace unzip
