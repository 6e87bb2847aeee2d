// Message wording for the stub's unhandled errors; see StubRunError.h.
#include "stub/StubRunError.h"

namespace stub {

TStubRunError IoError(platform::WinError code, const std::string& action,
                      const std::string& path) {
  return TStubRunError("I/O error " + std::to_string(code) + " while " +
                       action + " \"" + path + "\"");
}

}  // namespace stub
