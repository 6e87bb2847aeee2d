// The one error of the package tool: a refusal or failure whose message is
// printed as it is before the tool exits with status 1.
//
// Callers: every command of the package tool.
#pragma once

#include <stdexcept>

namespace pkgtool {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace pkgtool
