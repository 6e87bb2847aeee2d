// The one error of the package tool: a refusal or failure whose message is
// printed as it is before the tool exits with status 1. The package reader
// returns its failures; the tool raises them as its own.
//
// Callers: every command of the package tool.
#pragma once

#include <stdexcept>

#include "sysutil/RunError.h"

namespace pkgtool {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises a returned failure (a package stream's, say) as a ToolError with
// its message.
inline void RaiseFailure(const sysutil::TRunError& error) {
  if (error) throw ToolError(error.Message());
}

}  // namespace pkgtool
