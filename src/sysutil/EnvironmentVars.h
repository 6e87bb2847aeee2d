// Expansion of environment references. Used by the stub (its TEMP setting).
#pragma once

#include <string>

namespace sysutil {

// Expands %VAR% references in place with the process environment; undefined
// ones stay as written. False (text unchanged) when the expansion fails.
bool ExpandEnvVars(std::string& text);

}  // namespace sysutil
