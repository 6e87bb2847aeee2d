// Messages of the package failures (PakError.h).
#include "pak/PakError.h"

namespace pak {

TPakError OpenError(const std::string& fileName, platform::WinError code) {
  return TPakError(TPakFault::kOpen,
                   "Cannot open file \"" + fileName + "\". Windows error " +
                       std::to_string(code) + ".",
                   code);
}

TPakError ReadError(platform::WinError code) {
  if (code == platform::kErrSuccess)
    return TPakError(TPakFault::kRead, "Stream read error");
  return TPakError(
      TPakFault::kRead,
      "Stream read error. Windows error " + std::to_string(code) + ".", code);
}

TPakError WriteError(platform::WinError code) {
  if (code == platform::kErrSuccess)
    return TPakError(TPakFault::kWrite, "Stream write error");
  return TPakError(
      TPakFault::kWrite,
      "Stream write error. Windows error " + std::to_string(code) + ".", code);
}

TPakError SeekError() {
  return TPakError(TPakFault::kSeek, "Stream seek error");
}

TPakError SizeError() {
  return TPakError(TPakFault::kSeek, "Stream size error");
}

}  // namespace pak
