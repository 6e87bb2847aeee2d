// The one failure the stub does not swallow: an I/O error while copying the
// appended archive out, an archive position field that is no number, or a
// TEMP value that is no string. It is returned up to the stub's entry, which
// shows it in an error box and ends the run with exit code 1. The stub is
// built without exceptions, so its failures travel as values.
//
// Made by: CarvePayload, TempFolders. Shown by: RunStub (StubMain.cpp).
#pragma once

#include <string>
#include <utility>

#include "platform/Platform.h"

namespace stub {

class [[nodiscard]] TStubRunError {
 public:
  TStubRunError() = default;  // no failure
  explicit TStubRunError(std::string message) : message_(std::move(message)) {}

  // True when there was a failure.
  explicit operator bool() const { return !message_.empty(); }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// "I/O error <code>" with what was being done and on which file.
TStubRunError IoError(platform::WinError code, const std::string& action,
                      const std::string& path);

}  // namespace stub
