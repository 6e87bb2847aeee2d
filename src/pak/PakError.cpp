// Messages of the package failures (PakError.h).
#include "pak/PakError.h"

namespace pak {

TPakError OpenError(const std::string& fileName, platform::WinError code) {
  return TPakError(TPakFault::kOpen,
                   "Cannot open file \"" + fileName + "\". Windows error " +
                       std::to_string(code) + ".",
                   code);
}

namespace {

// Read and write failures differ only in their fault and wording.
TPakError StreamError(TPakFault fault, const char* text,
                      platform::WinError code) {
  if (code == platform::kErrSuccess) return TPakError(fault, text);
  return TPakError(
      fault,
      std::string(text) + ". Windows error " + std::to_string(code) + ".",
      code);
}

}  // namespace

TPakError ReadError(platform::WinError code) {
  return StreamError(TPakFault::kRead, "Stream read error", code);
}

TPakError WriteError(platform::WinError code) {
  return StreamError(TPakFault::kWrite, "Stream write error", code);
}

TPakError SeekError() {
  return TPakError(TPakFault::kSeek, "Stream seek error");
}

TPakError SizeError() {
  return TPakError(TPakFault::kSeek, "Stream size error");
}

}  // namespace pak
