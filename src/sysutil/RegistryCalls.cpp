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

void WriteLocalMachineString(const std::string& key, const std::string& name,
                             const std::string& text) {
  WriteRegString(platform::kHkeyLocalMachine, key, name, text);
}

void WriteRegString(platform::RegKey root, const std::string& key,
                    const std::string& name, const std::string& text) {
  TExRegistry registry;
  registry.SetRootKey(root);
  if (!registry.OpenKey(key, true)) return;
  try {
    registry.WriteString(name, text);
  } catch (const ERegistryException&) {
    // A value that can't be written is passed over; callers go on.
  }
}

void DeleteRegKey(platform::RegKey root, const std::string& key) {
  TExRegistry registry;
  registry.SetRootKey(root);
  registry.DeleteKey(key);
}

std::string ReadAppSetting(const std::string& name) {
  return ReadRegString(kAppSettingsKey, name);
}

void WriteAppSetting(const std::string& name, const std::string& text) {
  WriteLocalMachineString(kAppSettingsKey, name, text);
}

}  // namespace sysutil
