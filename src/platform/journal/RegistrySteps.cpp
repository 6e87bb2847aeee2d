// The undo steps of the registry (see RegistrySteps.h).
#include "platform/journal/RegistrySteps.h"

#include <utility>

namespace platform::journal {
namespace {

// KEY_SET_VALUE: all a value's undo needs of its key.
constexpr std::uint32_t kKeySetValue = 0x0002;

// Removes a key depth first: for A with subkeys B and C the order is A\B, A\C, A. The first error
// ends the walk, so keys already deleted stay deleted and the rest remain.
WinError DeleteTree(Registry& registry, RegKey root, const std::string& path) {
  RegKey key = 0;
  WinError error = registry.OpenKey(root, path, kKeyRead, &key);
  if (error != kErrSuccess) return error;
  std::vector<std::string> subKeys;
  std::string name;
  // All names are collected before anything is deleted, because EnumKey goes by index and a
  // deletion would shift the keys that follow.
  for (std::uint32_t index = 0;
       registry.EnumKey(key, index, &name) == kErrSuccess; ++index)
    subKeys.push_back(name);
  registry.CloseKey(key);
  for (const std::string& subKey : subKeys) {
    error = DeleteTree(registry, root, path + "\\" + subKey);
    if (error != kErrSuccess) return error;
  }
  return registry.DeleteKey(root, path);
}

}  // namespace

// Only a reference to the registry is kept, so it must outlive the step.
TKeyMadeStep::TKeyMadeStep(Registry& registry, TKeyName key)
    : registry_(registry), key_(std::move(key)) {}

void TKeyMadeStep::Undo(std::vector<std::string>* lines) {
  const WinError error = DeleteTree(registry_, key_.root, key_.path);
  lines->push_back(
      StepLine("removed key", "remove key", KeyDisplayName(key_), error));
}

TValueStep::TValueStep(Registry& registry, TKeyName key, std::string name,
                       TRegValue old)
    : registry_(registry),
      key_(std::move(key)),
      name_(std::move(name)),
      old_(std::move(old)) {}

// Opens the key anew by name and adds at most one line to the log. A failed open skips the change
// and its error is reported in place of the change's own.
void TValueStep::Undo(std::vector<std::string>* lines) {
  RegKey key = 0;
  WinError error = registry_.OpenKey(key_.root, key_.path, kKeySetValue, &key);
  if (error == kErrSuccess) {
    // exists decides, not the size of bytes: a value that was present but empty is written back
    // with length zero.
    error = old_.exists ? registry_.SetValue(
                              key, name_, old_.type, old_.bytes.data(),
                              static_cast<std::uint32_t>(old_.bytes.size()))
                        : registry_.DeleteValue(key, name_);
    registry_.CloseKey(key);
  }
  const std::string value = ValueDisplayName(key_, name_);
  if (old_.exists) {
    lines->push_back(StepLine("restored value", "restore value", value, error));
  } else if (error != kErrFileNotFound) {
    // A value deleted again after it was set needs nothing.
    lines->push_back(StepLine("removed value", "remove value", value, error));
  }
}

}  // namespace platform::journal
