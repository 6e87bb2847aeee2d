// One-call registry operations; see RegistryCalls.h.
#include "sysutil/RegistryCalls.h"

namespace sysutil {

TRegProblem ReadRegStringValue(platform::RegKey root, const std::string& key,
                               const std::string& name,
                               const std::string& defaultText,
                               std::string* text) {
  TExRegistry registry;
  registry.SetAccess(platform::kKeyRead);
  registry.SetRootKey(root);
  if (!registry.OpenKey(key, false)) {
    *text = defaultText;
    return TRegProblem::kNone;
  }
  return registry.ReadStringValue(name, text);
}

bool WriteLocalMachineString(const std::string& key, const std::string& name,
                             const std::string& text) {
  return WriteRegString(platform::kHkeyLocalMachine, key, name, text);
}

bool WriteRegString(platform::RegKey root, const std::string& key,
                    const std::string& name, const std::string& text) {
  TExRegistry registry;
  registry.SetRootKey(root);
  return registry.OpenKey(key, true) &&
         registry.WriteStringValue(name, text) == TRegProblem::kNone;
}

bool DeleteRegKey(platform::RegKey root, const std::string& key) {
  TExRegistry registry;
  registry.SetRootKey(root);
  if (registry.DeleteKey(key)) return true;
  // Not deleted: fine when there was no such key.
  TExRegistry reader;
  reader.SetRootKey(root);
  reader.SetAccess(platform::kKeyRead);
  return !reader.OpenKey(key, false);
}

bool WriteAppSetting(const std::string& name, const std::string& text) {
  return WriteLocalMachineString(kAppSettingsKey, name, text);
}

}  // namespace sysutil
