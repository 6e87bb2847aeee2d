// A failure that stops what a program was doing, carrying the message the
// program shows for it. The programs are built without exceptions, so their
// failures travel as values: a function that can fail returns one, empty
// when it did not fail.
//
// Made by: the registry reads and folder lookups of sysutil, the package
// reader (pak::TPakError adds its kind and code), the stub's steps
// (stub::TStubRunError). Shown by: the setup program's install and removal,
// the stub's RunStub.
#pragma once

#include <string>
#include <utility>

namespace sysutil {

class [[nodiscard]] TRunError {
 public:
  TRunError() = default;  // no failure
  explicit TRunError(std::string message) : message_(std::move(message)) {}

  // True when there was a failure.
  explicit operator bool() const { return !message_.empty(); }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace sysutil
