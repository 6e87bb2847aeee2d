// The raising one-call reads; see RegistryCalls.h. Not in the stub, which is
// built without exceptions.
#include "sysutil/RegistryCalls.h"

namespace sysutil {

std::string ReadRegString(const std::string& key, const std::string& name) {
  return ReadRegString(platform::kHkeyLocalMachine, key, name, std::string());
}

std::string ReadRegString(platform::RegKey root, const std::string& key,
                          const std::string& name,
                          const std::string& defaultText) {
  std::string text;
  const TRegProblem problem =
      ReadRegStringValue(root, key, name, defaultText, &text);
  if (problem != TRegProblem::kNone) {
    throw ERegistryException(RegProblemText(problem, name));
  }
  return text;
}

std::string ReadAppSetting(const std::string& name) {
  return ReadRegString(kAppSettingsKey, name);
}

}  // namespace sysutil
