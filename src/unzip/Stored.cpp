// DecodeStored: method 0 (APPNOTE 4.4.5). The bytes bypass the input block
// and the bit reader: each 32 KiB goes from the archive straight into the
// window and out again, with the GUI served after each one.
#include "platform/Platform.h"
#include "unzip/Decoders.h"
#include "unzip/OutputWindow.h"
#include "unzip/Progress.h"
#include "unzip/UnzipState.h"

namespace unzip {

TUnzipResult DecodeStored() {
  TUnzipState& s = UnzipState;
  while (s.BytesRead < s.CompressedSize && !s.AbortFlag) {
    std::uint32_t chunk =
        static_cast<std::uint32_t>(s.CompressedSize - s.BytesRead);
    if (chunk > kWindowSize) chunk = kWindowSize;
    std::uint32_t done = 0;
    if (NoteError(platform::Files().Read(s.ArchiveFile, s.Window, chunk,
                                         &done)) != platform::kErrSuccess ||
        done != chunk)
      return kUnzipReadError;
    if (!WriteWindow(chunk)) return kUnzipWriteError;
    s.BytesRead += static_cast<std::int32_t>(chunk);
    PumpMessages();
    PollAbortKey();
  }
  return s.AbortFlag ? kUnzipAborted : kUnzipOk;
}

}  // namespace unzip
