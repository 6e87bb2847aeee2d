// The simulated machine's registry: HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER
// held in memory, with key handles and the error codes of the advapi32
// calls. SimMachine owns one; tests reach it through SimMachine::Reg() for
// the platform calls and for the test-facing part below.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimFaults.h"
#include "winrules/CodePage.h"

namespace sim {

// ERROR_KEY_DELETED: a handle whose key was deleted under it.
constexpr platform::WinError kErrKeyDeleted = 1018;

struct RegValueData {
  std::uint32_t type = platform::kRegNone;
  std::string bytes;  // exactly as stored, a string's NUL included
};

class SimRegistry : public platform::Registry {
 public:
  // Key and value names are read in codePage, which the machine owns and
  // sets.
  SimRegistry(SimClock& clock, SimFaultPlan& faults,
              const winrules::CodePage& codePage);
  ~SimRegistry() override;

  // --- platform::Registry --------------------------------------------------
  platform::WinError OpenKey(platform::RegKey base, const std::string& subKey,
                             std::uint32_t access,
                             platform::RegKey* key) override;
  platform::WinError CreateKey(platform::RegKey base, const std::string& subKey,
                               std::uint32_t access,
                               platform::RegKey* key) override;
  platform::WinError QueryValue(platform::RegKey key, const std::string& name,
                                std::uint32_t* type, void* data,
                                std::uint32_t* size) override;
  platform::WinError SetValue(platform::RegKey key, const std::string& name,
                              std::uint32_t type, const void* data,
                              std::uint32_t size) override;
  platform::WinError DeleteValue(platform::RegKey key,
                                 const std::string& name) override;
  platform::WinError EnumKey(platform::RegKey key, std::uint32_t index,
                             std::string* name) override;
  platform::WinError QueryInfoKey(platform::RegKey key,
                                  platform::RegKeyInfo* info) override;
  platform::WinError DeleteKey(platform::RegKey base,
                               const std::string& subKey) override;
  platform::WinError CloseKey(platform::RegKey key) override;

  // --- Test API ---------------------------------------------------------------
  // Key paths are relative to the root; a leading '\' is allowed. Writers
  // create missing keys.
  void PutKey(platform::RegKey root, const std::string& keyPath);
  void PutValue(platform::RegKey root, const std::string& keyPath,
                const std::string& name, std::uint32_t type,
                const std::string& bytes);
  // Stores the text with its terminating NUL, as RegSetValueExA callers do.
  void PutString(platform::RegKey root, const std::string& keyPath,
                 const std::string& name, const std::string& text,
                 std::uint32_t type = platform::kRegSz);
  void PutDword(platform::RegKey root, const std::string& keyPath,
                const std::string& name, std::uint32_t value);
  // Removes the key with everything below it; nothing when missing.
  void RemoveKeyTree(platform::RegKey root, const std::string& keyPath);
  // Removes the value; nothing when missing.
  void RemoveValue(platform::RegKey root, const std::string& keyPath,
                   const std::string& name);

  bool HasKey(platform::RegKey root, const std::string& keyPath);
  std::optional<RegValueData> Value(platform::RegKey root,
                                    const std::string& keyPath,
                                    const std::string& name);
  // A REG_SZ or REG_EXPAND_SZ value's text up to its first NUL; nullopt
  // when missing or of another type.
  std::optional<std::string> StringValue(platform::RegKey root,
                                         const std::string& keyPath,
                                         const std::string& name);
  // A REG_DWORD value; nullopt when missing or of another type or size.
  std::optional<std::uint32_t> DwordValue(platform::RegKey root,
                                          const std::string& keyPath,
                                          const std::string& name);
  // Names in the case they were made in, sorted without regard to case.
  std::vector<std::string> SubKeyNames(platform::RegKey root,
                                       const std::string& keyPath);
  std::vector<std::string> ValueNames(platform::RegKey root,
                                      const std::string& keyPath);
  // Every key of both roots (a root itself with an empty path) with its
  // values, in one walk of the tree.
  struct KeyListing {
    platform::RegKey root;
    std::string path;  // names joined by '\', in the case they were made in
    std::vector<std::pair<std::string, RegValueData>> values;
  };
  std::vector<KeyListing> AllKeys() const;
  // Handles not yet closed (the predefined roots are not counted).
  std::size_t OpenKeyCount() const { return handles_.size(); }

  // Fault: opening this key (or a key below it) for writing, creating keys
  // in it and deleting it fail with kErrAccessDenied, as for a key whose
  // permissions shut the user out. Reading still works.
  void DenyWrites(platform::RegKey root, const std::string& keyPath);

  struct Key;  // one registry key (SimRegistry.cpp)

 private:
  struct Handle;
  struct Opened;

  Opened Base(platform::RegKey key);
  // The existing key subKey below base, as OpenKey and DeleteKey find it.
  platform::WinError FindKey(platform::RegKey base, const std::string& subKey,
                             std::shared_ptr<Key>* key);
  std::shared_ptr<Key> RootKey(platform::RegKey root);
  std::shared_ptr<Key> Walk(platform::RegKey root, const std::string& keyPath,
                            bool create);
  platform::RegKey NewHandle(const std::shared_ptr<Key>& key,
                             std::uint32_t access);
  // The plan's error for a write to the key, noting where it struck.
  platform::WinError WriteFault(const char* operation, const std::string& name);

  SimClock& clock_;
  SimFaultPlan& faults_;
  const winrules::CodePage& codePage_;
  std::shared_ptr<Key> localMachine_;
  std::shared_ptr<Key> currentUser_;
  std::map<platform::RegKey, std::unique_ptr<Handle>> handles_;
  platform::RegKey nextHandle_ = 0x1000;
};

}  // namespace sim
