// The one failure the stub does not swallow: an I/O error while copying the
// appended archive out, an archive position field that is no number, or a
// TEMP value that is no string. It travels up to the stub's entry, which
// shows it in an error box and ends the run with exit code 1.
//
// Thrown by: CarvePayload. Caught by: RunStub (StubMain.cpp).
#pragma once

#include <string>

#include "platform/Platform.h"
#include "sysutil/MessageError.h"

namespace stub {

class EStubRunError : public sysutil::TMessageError {
 public:
  using sysutil::TMessageError::TMessageError;
};

// "I/O error <code>" with what was being done and on which file.
[[noreturn]] void RaiseIoError(platform::WinError code,
                               const std::string& action,
                               const std::string& path);

}  // namespace stub
