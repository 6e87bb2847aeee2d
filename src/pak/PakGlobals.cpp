// Messages of the package stream errors (declared in PakGlobals.h).
#include "pak/PakGlobals.h"

namespace pak {

EFOpenError::EFOpenError(const std::string& fileName, platform::WinError code)
    : EStreamError("Cannot open file \"" + fileName + "\". Windows error " +
                   std::to_string(code) + "."),
      code_(code) {}

}  // namespace pak
