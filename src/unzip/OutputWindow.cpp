// WriteWindow (see OutputWindow.h).
#include "unzip/OutputWindow.h"

#include "unzip/Crc32.h"
#include "unzip/UnzipState.h"

namespace unzip {

bool WriteWindow(std::uint32_t n) {
  TUnzipState& s = UnzipState;
  if (n == 0) return true;
  std::uint32_t done = 0;
  const platform::WinError error =
      NoteError(platform::Files().Write(s.OutputFile, s.Window, n, &done));
  AddToCrc32(s.Window, n);
  return error == platform::kErrSuccess && done == n;
}

}  // namespace unzip
