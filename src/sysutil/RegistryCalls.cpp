// One-call registry operations; see RegistryCalls.h.
#include "sysutil/RegistryCalls.h"

#include "sysutil/ExRegistry.h"

namespace sysutil {

std::string ReadRegString(const std::string& key, const std::string& name) {
  return ReadRegString(platform::kHkeyLocalMachine, key, name, std::string());
}

std::string ReadRegString(platform::RegKey root, const std::string& key,
                          const std::string& name,
                          const std::string& defaultText) {
  TExRegistry registry;
  registry.SetAccess(platform::kKeyRead);
  registry.SetRootKey(root);
  if (!registry.OpenKey(key, false)) return defaultText;
  return registry.ReadString(name);
}

bool WriteLocalMachineString(const std::string& key, const std::string& name,
                             const std::string& text) {
  return WriteRegString(platform::kHkeyLocalMachine, key, name, text);
}

bool WriteRegString(platform::RegKey root, const std::string& key,
                    const std::string& name, const std::string& text) {
  TExRegistry registry;
  registry.SetRootKey(root);
  if (!registry.OpenKey(key, true)) return false;
  try {
    registry.WriteString(name, text);
  } catch (const ERegistryException&) {
    return false;
  }
  return true;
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

std::string ReadAppSetting(const std::string& name) {
  return ReadRegString(kAppSettingsKey, name);
}

bool WriteAppSetting(const std::string& name, const std::string& text) {
  return WriteLocalMachineString(kAppSettingsKey, name, text);
}

}  // namespace sysutil
