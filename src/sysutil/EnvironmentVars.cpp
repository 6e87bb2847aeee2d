// Environment expansion; see EnvironmentVars.h.
#include "sysutil/EnvironmentVars.h"

#include <vector>

#include "platform/Platform.h"
#include "winrules/PathText.h"

namespace sysutil {

bool ExpandEnvVars(std::string& text) {
  platform::System& system = platform::Sys();
  const std::uint32_t needed = system.ExpandEnvironment(text, nullptr, 0);
  if (needed == 0) return false;
  std::vector<char> buffer(needed, '\0');
  const std::uint32_t written =
      system.ExpandEnvironment(text, buffer.data(), needed);
  // A result larger than the buffer means the environment grew between the
  // two calls and nothing was written: a failure, not an empty expansion.
  if (written == 0 || written > needed) return false;
  std::string expanded(buffer.data(), buffer.size());
  winrules::TrimAtNul(expanded);
  text = expanded;
  return true;
}

}  // namespace sysutil
