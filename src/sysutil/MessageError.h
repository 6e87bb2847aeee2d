// The base of the programs' own exceptions: an error that carries its
// message, shown by the program that catches it.
//
// It derives from std::exception alone. std::runtime_error keeps its text in
// the C++ library's older string kind, and deriving from it links that
// string's whole implementation into each program (about 32 KB). In the
// stub, stub/LibraryFailures.cpp keeps the library's other path to it out.
//
// Derived by: sysutil::ERegistryException, pak::EStreamError,
// tools::EUsageError.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace sysutil {

class TMessageError : public std::exception {
 public:
  explicit TMessageError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace sysutil
