// The contract tests' environment on real Windows (run under Wine by
// scripts/checks/10-wine-contract.sh): the Win32 backend, a scratch folder
// of its own per test under C:\contract-tests\ and the key
// HKEY_CURRENT_USER\Software\ContractTests, both emptied before and after.
#include <string>
#include <vector>

#include "platform/win32/Win32Platform.h"
#include "ContractEnv.h"

namespace {

using platform::FileSystem;
using platform::Registry;

constexpr char kScratchParent[] = "C:\\contract-tests";
constexpr char kRegistryBase[] = "Software\\ContractTests";

// Removes a folder and everything below it; read-only files are made
// writable first. Linked folders are removed, never entered.
void RemoveTree(FileSystem& files, const std::string& folder) {
  platform::FindHandle find = platform::kInvalidFind;
  platform::FindData data;
  if (files.FindFirst(folder + "\\*", &find, &data) == platform::kErrSuccess) {
    do {
      if (data.name == "." || data.name == "..") continue;
      const std::string path = folder + "\\" + data.name;
      const bool isFolder = (data.attributes & platform::kAttrDirectory) != 0;
      const bool isLink = (data.attributes & platform::kAttrReparsePoint) != 0;
      if (isFolder && !isLink) {
        RemoveTree(files, path);
      } else {
        files.SetAttributes(path, platform::kAttrNormal);
        if (isFolder) {
          files.RemoveDirectoryAt(path);
        } else {
          files.RemoveFile(path);
        }
      }
    } while (files.FindNext(find, &data) == platform::kErrSuccess);
    files.FindClose(find);
  }
  files.SetAttributes(folder, platform::kAttrNormal);
  files.RemoveDirectoryAt(folder);
}

// Deletes a key with all its subkeys (RegDeleteKeyA takes leaves only).
void RemoveKeyTree(Registry& registry, platform::RegKey base,
                   const std::string& subKey) {
  platform::RegKey key = 0;
  if (registry.OpenKey(base, subKey, platform::kKeyAllAccess, &key) !=
      platform::kErrSuccess) {
    return;
  }
  std::vector<std::string> children;
  std::string child;
  while (registry.EnumKey(key, static_cast<std::uint32_t>(children.size()),
                          &child) == platform::kErrSuccess) {
    children.push_back(child);
  }
  for (const std::string& name : children) {
    RemoveKeyTree(registry, key, name);
  }
  registry.CloseKey(key);
  registry.DeleteKey(base, subKey);
}

class Win32ContractEnv : public ContractEnv {
 public:
  Win32ContractEnv() {
    static int serial = 0;
    folder_ = std::string(kScratchParent) + "\\t" + std::to_string(++serial);
    FileSystem& files = machine_.Files();
    files.MakeDirectory(kScratchParent);
    RemoveTree(files, folder_);
    files.MakeDirectory(folder_);

    Registry& registry = machine_.Reg();
    RemoveKeyTree(registry, platform::kHkeyCurrentUser, kRegistryBase);
    platform::RegKey key = 0;
    if (registry.CreateKey(platform::kHkeyCurrentUser, kRegistryBase,
                           platform::kKeyAllAccess,
                           &key) == platform::kErrSuccess) {
      registry.CloseKey(key);
    }
  }
  ~Win32ContractEnv() override {
    RemoveTree(machine_.Files(), folder_);
    RemoveKeyTree(machine_.Reg(), platform::kHkeyCurrentUser, kRegistryBase);
  }

  platform::Platform& Machine() override { return machine_; }
  std::string Root() override { return folder_ + "\\"; }
  std::string RegistryBase() override { return kRegistryBase; }

 private:
  platform::win32::Win32Platform machine_;
  std::string folder_;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() {
  return std::make_unique<Win32ContractEnv>();
}
