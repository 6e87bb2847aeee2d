// A registry-key object that holds at most one open key below a root. Used
// by the one-call operations of RegistryCalls.h and by SpecialFolders.cpp.
// Its reads and writes return what kept them from working, since the
// programs are built without exceptions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace sysutil {

// What kept a value from being read or written.
enum class TRegProblem { kNone, kGetData, kDataType, kSetData };

// The message of a problem with the named value: "Invalid data type for
// '<name>'", "Failed to get data for '<name>'", "Failed to set data for
// '<name>'"; "" for kNone.
std::string RegProblemText(TRegProblem problem, const std::string& name);

// Key paths: one beginning with '\' is absolute under the root (the '\' is
// dropped before the platform call); any other is taken from the open key
// when there is one, otherwise from the root.
class TExRegistry {
 public:
  TExRegistry();
  virtual ~TExRegistry();  // closes the open key
  TExRegistry(const TExRegistry&) = delete;
  TExRegistry& operator=(const TExRegistry&) = delete;

  // Switches the root (HKEY_CURRENT_USER after creation) and closes the open
  // key when the root changes.
  void SetRootKey(platform::RegKey root);
  platform::RegKey RootKey() const { return rootKey_; }
  // Access asked for when keys are opened (KEY_ALL_ACCESS after creation).
  void SetAccess(std::uint32_t access) { access_ = access; }

  platform::RegKey CurrentKey() const { return currentKey_; }
  // The open key's path below the root, without a leading '\'.
  const std::string& CurrentPath() const { return currentPath_; }

  void CloseKey();
  // Opens (or, with mayCreate and a non-empty path, creates) the key and
  // makes it the open one; the previous open key is closed on success.
  bool OpenKey(const std::string& path, bool mayCreate);
  // Switches to the root and read-only access, then opens the key.
  bool OpenKeyToRead(platform::RegKey root, const std::string& path);
  // Deletes the key with all its subkeys; true when the key itself went.
  bool DeleteKey(const std::string& path);

  // Size in bytes of the open key's value, or -1 (also when it is missing).
  std::int64_t GetDataSize(const std::string& name);
  // *text is "" for a missing or empty value; an expandable string comes
  // unexpanded. Other types (kDataType) and a failed read (kGetData) leave
  // *text empty.
  TRegProblem ReadStringValue(const std::string& name, std::string* text);
  // A REG_SZ value with its closing NUL, or a REG_DWORD; kSetData when it
  // could not be written.
  TRegProblem WriteStringValue(const std::string& name,
                               const std::string& text);
  TRegProblem WriteDwordValue(const std::string& name, std::uint32_t value);

  // The system's error of the last open, write or delete that failed.
  platform::WinError LastError() const { return lastError_; }

 private:
  // Splits a key path into the base to start from and the path below it.
  platform::RegKey BaseFor(const std::string& path, bool* relative,
                           std::string* subKey) const;
  // Writes a value of the open key; kSetData, with the error kept, when it
  // could not be written.
  TRegProblem SetValueOf(const std::string& name, std::uint32_t type,
                         const void* data, std::uint32_t size);

  platform::RegKey currentKey_ = 0;
  platform::RegKey rootKey_ = platform::kHkeyCurrentUser;
  std::string currentPath_;
  std::uint32_t access_ = platform::kKeyAllAccess;
  platform::WinError lastError_ = platform::kErrSuccess;
};

}  // namespace sysutil
