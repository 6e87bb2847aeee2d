// The simulated registry (see SimRegistry.h): a tree of keys per root,
// handles with the access they were opened for, and the advapi32 error
// codes.
#include "platform/sim/SimRegistry.h"

#include <algorithm>
#include <cstring>

#include "winrules/LittleEndian.h"
#include "winrules/PathText.h"

namespace sim {

using platform::RegKey;
using platform::WinError;

// A node of the key tree. A parent owns its subkeys through the map while the link back up is a
// bare pointer, so the two don't keep each other alive. An open handle also shares ownership, so a
// deleted key stays in memory until its last handle is closed.
struct SimRegistry::Key {
  std::string name;
  Key* parent = nullptr;  // null for a root and for a deleted key
  // Values in the order they were first set, as RegEnumValue returns them.
  std::vector<std::pair<std::string, RegValueData>> values;
  // The map is ordered by the upper-cased name, and EnumKey and SubKeyNames list subkeys in that
  // order. The spelling the key was made with is kept in its name field.
  std::map<std::string, std::shared_ptr<Key>> subkeys;  // upper-cased name
  platform::FileTime lastWrite = 0;
  bool deleted = false;
  bool writesDenied = false;
};

// What a handle number stands for. Sharing ownership of the key lets Base still read its deleted
// flag after the key has left the tree.
struct SimRegistry::Handle {
  std::shared_ptr<Key> key;
  std::uint32_t access = 0;
};

// A handle argument made good: the key and the access it allows.
struct SimRegistry::Opened {
  // On an error the key stays null, so callers test this before they touch the key.
  WinError error = platform::kErrSuccess;
  std::shared_ptr<Key> key;
  std::uint32_t access = 0;
};

namespace {

using Key = SimRegistry::Key;

// KEY_* access bits.
constexpr std::uint32_t kKeyQueryValue = 0x0001;
constexpr std::uint32_t kKeySetValue = 0x0002;
constexpr std::uint32_t kKeyCreateSubKey = 0x0004;
constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
constexpr std::uint32_t kDelete = 0x00010000;
// The rights that make an open count as a write: 0x2, 0x4 and 0x10000, together 0x10006. A request
// with one of these bits is subject to DenyWrites and the fault plan in OpenKey.
constexpr std::uint32_t kWriteBits = kKeySetValue | kKeyCreateSubKey | kDelete;

// The names of a key path, read by character: the second byte of a
// double-byte character is no '\\'.
std::vector<std::string> KeyNames(const std::string& path,
                                  const winrules::CodePage& codePage) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // The loop runs one step past the last character so that the end of the path closes the final
  // name. For "A\B", the '\' at 1 yields "A" and the end at 3 yields "B". Empty names are dropped,
  // so leading, doubled and trailing '\' don't matter, and an empty path gives no names.
  for (std::size_t i = 0; i <= path.size();) {
    if (i < path.size() && path[i] != '\\') {
      i = codePage.NextChar(path, i);
      continue;
    }
    if (i > start) names.push_back(path.substr(start, i - start));
    start = ++i;
  }
  return names;
}

// A denial covers the whole subtree: the walk goes from the key itself up to its root and stops at
// the first key marked.
bool WritesDenied(const Key* key) {
  for (; key != nullptr; key = key->parent) {
    if (key->writesDenied) return true;
  }
  return false;
}

// Marks the whole subtree, because handles may be open on keys far below the one removed. The
// parent link is cleared since the parent may be freed first. Callers must therefore fetch the
// parent before this call, and must still erase the key from the parent's map themselves.
void MarkDeleted(Key* key) {
  key->deleted = true;
  key->parent = nullptr;
  for (auto& sub : key->subkeys) MarkDeleted(sub.second.get());
}

// Compares names without regard to ASCII case. The pointer returned points into the key's value
// list, so it is good only until a value is added or erased.
RegValueData* FindValue(Key& key, const std::string& name,
                        const winrules::CodePage& codePage) {
  const std::string wanted = winrules::UpperAscii(name, codePage);
  for (auto& value : key.values) {
    if (winrules::UpperAscii(value.first, codePage) == wanted)
      return &value.second;
  }
  return nullptr;
}

}  // namespace

// The clock, fault plan and code page are held by reference, so changes made through the machine
// apply from the next call on. They must outlive the registry.
SimRegistry::SimRegistry(SimClock& clock, SimFaultPlan& faults,
                         const winrules::CodePage& codePage)
    : clock_(clock),
      faults_(faults),
      codePage_(codePage),
      localMachine_(std::make_shared<Key>()),
      currentUser_(std::make_shared<Key>()) {
  localMachine_->name = "HKEY_LOCAL_MACHINE";
  currentUser_->name = "HKEY_CURRENT_USER";
}

// Defined here because Handle is complete only in this file, and destroying the handle map needs
// the complete type.
SimRegistry::~SimRegistry() = default;

std::shared_ptr<Key> SimRegistry::RootKey(RegKey root) {
  if (root == platform::kHkeyLocalMachine) return localMachine_;
  if (root == platform::kHkeyCurrentUser) return currentUser_;
  return nullptr;
}

// Turns a predefined root or an open handle into a key with its rights. Roots are tried first and
// get full access without an entry in the handle table. An unknown number and a handle whose key
// was deleted give different errors.
SimRegistry::Opened SimRegistry::Base(RegKey key) {
  Opened opened;
  if (std::shared_ptr<Key> root = RootKey(key)) {
    opened.key = root;
    opened.access = platform::kKeyAllAccess;
    return opened;
  }
  auto it = handles_.find(key);
  if (it == handles_.end()) {
    opened.error = platform::kErrInvalidHandle;
  } else if (it->second->key->deleted) {
    opened.error = kErrKeyDeleted;
  } else {
    opened.key = it->second->key;
    opened.access = it->second->access;
  }
  return opened;
}

RegKey SimRegistry::NewHandle(const std::shared_ptr<Key>& key,
                              std::uint32_t access) {
  auto handle = std::make_unique<Handle>();
  handle->key = key;
  handle->access = access;
  const RegKey id = nextHandle_;
  // Handles run 0x1000, 0x1004, 0x1008 and so on. Closing one does not give its number back, so a
  // stale handle is reported as invalid rather than reaching some other key.
  nextHandle_ += 4;
  handles_[id] = std::move(handle);
  return id;
}

// --- platform::Registry ---------------------------------------------------------

WinError SimRegistry::FindKey(RegKey base, const std::string& subKey,
                              std::shared_ptr<Key>* key) {
  const Opened from = Base(base);
  if (from.error != platform::kErrSuccess) return from.error;
  // The platform calls refuse a leading '\', which KeyNames would otherwise skip. The test API
  // accepts it because Walk has no such check.
  if (!subKey.empty() && subKey[0] == '\\') return platform::kErrBadPathName;
  std::shared_ptr<Key> at = from.key;
  for (const std::string& name : KeyNames(subKey, codePage_)) {
    auto it = at->subkeys.find(winrules::UpperAscii(name, codePage_));
    if (it == at->subkeys.end()) return platform::kErrFileNotFound;
    at = it->second;
  }
  *key = at;
  return platform::kErrSuccess;
}

WinError SimRegistry::OpenKey(RegKey base, const std::string& subKey,
                              std::uint32_t access, RegKey* key) {
  std::shared_ptr<Key> at;
  const WinError error = FindKey(base, subKey, &at);
  if (error != platform::kErrSuccess) return error;
  // A missing key has already been reported by now, so denial applies to existing keys. Opens
  // without a write bit pass both this check and the fault plan.
  if ((access & kWriteBits) && WritesDenied(at.get()))
    return platform::kErrAccessDenied;
  if (access & kWriteBits) {
    // The plan is asked last, so it is not consulted for an open that fails by itself. The short
    // test here and in the other writers relies on success being zero.
    if (WinError fault = WriteFault("OpenKey", subKey)) return fault;
  }
  *key = NewHandle(at, access);
  return platform::kErrSuccess;
}

WinError SimRegistry::WriteFault(const char* operation,
                                 const std::string& name) {
  const WinError error = faults_.Hit(FaultKind::kKeyRefusesWrites);
  if (error != platform::kErrSuccess)
    faults_.NoteStruckAt(std::string(operation) + " " + name);
  return error;
}

WinError SimRegistry::CreateKey(RegKey base, const std::string& subKey,
                                std::uint32_t access, RegKey* key) {
  const Opened from = Base(base);
  if (from.error != platform::kErrSuccess) return from.error;
  if (!subKey.empty() && subKey[0] == '\\') return platform::kErrBadPathName;
  // Asked before the walk, so a struck call leaves no half-made path behind. This happens even
  // when the key exists and would merely be opened.
  if (WinError fault = WriteFault("CreateKey", subKey)) return fault;
  std::shared_ptr<Key> at = from.key;
  // The base handle's create right matters for the first name alone. With a read-only base and
  // path "A\B", a missing A is refused, but if A exists, B is created below it unless writes there
  // are denied.
  bool canCreate = (from.access & kKeyCreateSubKey) != 0;
  for (const std::string& name : KeyNames(subKey, codePage_)) {
    // Indexing the map inserts an empty slot for a missing name. The refusal below must erase that
    // slot again, or later walks and listings would meet a null key.
    std::shared_ptr<Key>& child =
        at->subkeys[winrules::UpperAscii(name, codePage_)];
    if (!child) {
      if (!canCreate || WritesDenied(at.get())) {
        at->subkeys.erase(winrules::UpperAscii(name, codePage_));
        return platform::kErrAccessDenied;
      }
      child = std::make_shared<Key>();
      child->name = name;
      child->parent = at.get();
      child->lastWrite = clock_.now;
      at->lastWrite = clock_.now;
    }
    at = child;
    canCreate = true;  // opened by the system for the walk
  }
  // This can fail only when the last key already existed, since a key is not created under a
  // denied parent. So nothing has been added to the tree when it returns.
  if ((access & kWriteBits) && WritesDenied(at.get()))
    return platform::kErrAccessDenied;
  *key = NewHandle(at, access);
  return platform::kErrSuccess;
}

WinError SimRegistry::QueryValue(RegKey key, const std::string& name,
                                 std::uint32_t* type, void* data,
                                 std::uint32_t* size) {
  const Opened at = Base(key);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!(at.access & kKeyQueryValue)) return platform::kErrAccessDenied;
  // The size is both the buffer's capacity on entry and the value's length on return, so a buffer
  // without it can't be checked.
  if (data != nullptr && size == nullptr) return platform::kErrInvalidParameter;
  const RegValueData* value = FindValue(*at.key, name, codePage_);
  if (value == nullptr) return platform::kErrFileNotFound;
  const auto length = static_cast<std::uint32_t>(value->bytes.size());
  if (type != nullptr) *type = value->type;
  // A short buffer gets the needed size and no data. For a 4-byte value and a size of 2, size
  // becomes 4 and kErrMoreData is returned, with the type already filled in. A null buffer skips
  // this and succeeds with the length.
  if (data != nullptr && *size < length) {
    *size = length;
    return platform::kErrMoreData;
  }
  if (data != nullptr && length > 0)
    std::memcpy(data, value->bytes.data(), length);
  if (size != nullptr) *size = length;
  return platform::kErrSuccess;
}

WinError SimRegistry::SetValue(RegKey key, const std::string& name,
                               std::uint32_t type, const void* data,
                               std::uint32_t size) {
  const Opened at = Base(key);
  if (at.error != platform::kErrSuccess) return at.error;
  // The handle's rights decide here, not the key's denial mark, so a handle opened for writing
  // before DenyWrites goes on working.
  if (!(at.access & kKeySetValue)) return platform::kErrAccessDenied;
  if (data == nullptr && size > 0) return platform::kErrInvalidParameter;
  if (WinError fault = WriteFault("SetValue", name)) return fault;
  RegValueData stored;
  stored.type = type;
  if (size > 0) stored.bytes.assign(static_cast<const char*>(data), size);
  // Replacing a value keeps its place in the list and the spelling of its name from when it was
  // first set.
  if (RegValueData* value = FindValue(*at.key, name, codePage_)) {
    *value = stored;
  } else {
    at.key->values.emplace_back(name, stored);
  }
  at.key->lastWrite = clock_.now;
  return platform::kErrSuccess;
}

WinError SimRegistry::DeleteValue(RegKey key, const std::string& name) {
  const Opened at = Base(key);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!(at.access & kKeySetValue)) return platform::kErrAccessDenied;
  auto& values = at.key->values;
  const auto found =
      std::find_if(values.begin(), values.end(), [&](const auto& value) {
        return winrules::UpperAscii(value.first, codePage_) ==
               winrules::UpperAscii(name, codePage_);
      });
  // A missing value is reported before the fault plan is asked, so the plan sees only deletions
  // that would have gone through.
  if (found == values.end()) return platform::kErrFileNotFound;
  if (WinError fault = WriteFault("DeleteValue", name)) return fault;
  values.erase(found);
  at.key->lastWrite = clock_.now;
  return platform::kErrSuccess;
}

WinError SimRegistry::EnumKey(RegKey key, std::uint32_t index,
                              std::string* name) {
  const Opened at = Base(key);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!(at.access & kKeyEnumerateSubKeys)) return platform::kErrAccessDenied;
  if (index >= at.key->subkeys.size()) return platform::kErrNoMoreItems;
  auto it = at.key->subkeys.begin();
  // The index is a position in the current map, so deleting a key moves later ones down. With A, B
  // and C, deleting A after reading index 0 makes index 1 return C, not B.
  std::advance(it, index);
  *name = it->second->name;
  return platform::kErrSuccess;
}

WinError SimRegistry::QueryInfoKey(RegKey key, platform::RegKeyInfo* info) {
  const Opened at = Base(key);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!(at.access & kKeyQueryValue)) return platform::kErrAccessDenied;
  // Gathered in a local, so the caller's struct is untouched on error. Name lengths are in bytes
  // without a NUL, while data lengths count the stored bytes, a string's NUL included.
  platform::RegKeyInfo result;
  result.subKeys = static_cast<std::uint32_t>(at.key->subkeys.size());
  for (const auto& sub : at.key->subkeys) {
    result.maxSubKeyLength =
        std::max(result.maxSubKeyLength,
                 static_cast<std::uint32_t>(sub.second->name.size()));
  }
  result.values = static_cast<std::uint32_t>(at.key->values.size());
  for (const auto& value : at.key->values) {
    result.maxValueNameLength =
        std::max(result.maxValueNameLength,
                 static_cast<std::uint32_t>(value.first.size()));
    result.maxValueDataLength =
        std::max(result.maxValueDataLength,
                 static_cast<std::uint32_t>(value.second.bytes.size()));
  }
  result.lastWrite = at.key->lastWrite;
  *info = result;
  return platform::kErrSuccess;
}

WinError SimRegistry::DeleteKey(RegKey base, const std::string& subKey) {
  std::shared_ptr<Key> at;
  const WinError error = FindKey(base, subKey, &at);
  if (error != platform::kErrSuccess) return error;
  Key* parent = at->parent;
  // Base has already turned away deleted keys, so a null parent here can only mean a root.
  if (parent == nullptr) return platform::kErrAccessDenied;  // a root
  if (!at->subkeys.empty() || WritesDenied(at.get())) {
    return platform::kErrAccessDenied;
  }
  if (WinError fault = WriteFault("DeleteKey", subKey)) return fault;
  // The parent was fetched above because this clears the link. The local shared pointer keeps the
  // key alive while the parent's map entry, and with it the tree's ownership, goes away.
  MarkDeleted(at.get());
  parent->subkeys.erase(winrules::UpperAscii(at->name, codePage_));
  parent->lastWrite = clock_.now;
  return platform::kErrSuccess;
}

// Closing a root succeeds and changes nothing. Closing a handle twice gives kErrInvalidHandle the
// second time. A handle to a deleted key can still be closed.
WinError SimRegistry::CloseKey(RegKey key) {
  if (RootKey(key)) return platform::kErrSuccess;
  return handles_.erase(key) == 1 ? platform::kErrSuccess
                                  : platform::kErrInvalidHandle;
}

// --- Test API ----------------------------------------------------------------------

std::shared_ptr<Key> SimRegistry::Walk(RegKey root, const std::string& keyPath,
                                       bool create) {
  // Takes only the two roots, not opened handles, and returns null for other numbers. It ignores
  // denials and the fault plan, so tests can seed and inspect whatever faults are set.
  std::shared_ptr<Key> at = RootKey(root);
  if (!at) return nullptr;
  for (const std::string& name : KeyNames(keyPath, codePage_)) {
    auto it = at->subkeys.find(winrules::UpperAscii(name, codePage_));
    if (it != at->subkeys.end()) {
      at = it->second;
      continue;
    }
    if (!create) return nullptr;
    auto child = std::make_shared<Key>();
    child->name = name;
    child->parent = at.get();
    child->lastWrite = clock_.now;
    at->subkeys[winrules::UpperAscii(name, codePage_)] = child;
    at = child;
  }
  return at;
}

void SimRegistry::PutKey(RegKey root, const std::string& keyPath) {
  Walk(root, keyPath, true);
}

// Seeds a value without changing the write time of an existing key; keys made on the way are
// stamped by Walk.
void SimRegistry::PutValue(RegKey root, const std::string& keyPath,
                           const std::string& name, std::uint32_t type,
                           const std::string& bytes) {
  std::shared_ptr<Key> key = Walk(root, keyPath, true);
  if (!key) return;
  RegValueData stored{type, bytes};
  if (RegValueData* value = FindValue(*key, name, codePage_)) {
    *value = stored;
  } else {
    key->values.emplace_back(name, stored);
  }
}

void SimRegistry::PutString(RegKey root, const std::string& keyPath,
                            const std::string& name, const std::string& text,
                            std::uint32_t type) {
  // The NUL counts towards the stored size: "ab" is kept as 3 bytes.
  PutValue(root, keyPath, name, type, text + std::string(1, '\0'));
}

void SimRegistry::PutDword(RegKey root, const std::string& keyPath,
                           const std::string& name, std::uint32_t value) {
  std::uint8_t bytes[4];
  // Stored low byte first, whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
  winrules::WriteLe32(bytes, value);
  PutValue(root, keyPath, name, platform::kRegDword,
           std::string(bytes, bytes + sizeof bytes));
}

void SimRegistry::RemoveKeyTree(RegKey root, const std::string& keyPath) {
  std::shared_ptr<Key> key = Walk(root, keyPath, false);
  if (!key || key->parent == nullptr) return;
  Key* parent = key->parent;
  // Unlike DeleteKey, this takes a key that still has subkeys. Handles open anywhere in the
  // subtree report kErrKeyDeleted afterwards. A root is left alone by the test above.
  MarkDeleted(key.get());
  parent->subkeys.erase(winrules::UpperAscii(key->name, codePage_));
}

void SimRegistry::RemoveValue(RegKey root, const std::string& keyPath,
                              const std::string& name) {
  std::shared_ptr<Key> key = Walk(root, keyPath, false);
  if (!key) return;
  const std::string wanted = winrules::UpperAscii(name, codePage_);
  for (auto it = key->values.begin(); it != key->values.end(); ++it) {
    if (winrules::UpperAscii(it->first, codePage_) == wanted) {
      key->values.erase(it);
      return;
    }
  }
}

bool SimRegistry::HasKey(RegKey root, const std::string& keyPath) {
  return Walk(root, keyPath, false) != nullptr;
}

std::optional<RegValueData> SimRegistry::Value(RegKey root,
                                               const std::string& keyPath,
                                               const std::string& name) {
  std::shared_ptr<Key> key = Walk(root, keyPath, false);
  if (!key) return std::nullopt;
  const RegValueData* value = FindValue(*key, name, codePage_);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::optional<std::string> SimRegistry::StringValue(RegKey root,
                                                    const std::string& keyPath,
                                                    const std::string& name) {
  const auto value = Value(root, keyPath, name);
  if (!value || (value->type != platform::kRegSz &&
                 value->type != platform::kRegExpandSz)) {
    return std::nullopt;
  }
  // Without a NUL the search returns npos and the whole value is taken. With bytes "ab", NUL, "cd"
  // the result is "ab".
  return value->bytes.substr(0, value->bytes.find('\0'));
}

std::optional<std::uint32_t> SimRegistry::DwordValue(RegKey root,
                                                     const std::string& keyPath,
                                                     const std::string& name) {
  const auto value = Value(root, keyPath, name);
  // The size test matters because a value can be stored as a DWORD with any length, and the read
  // below takes four bytes.
  if (!value || value->type != platform::kRegDword ||
      value->bytes.size() != 4) {
    return std::nullopt;
  }
  return winrules::ReadLe32(
      reinterpret_cast<const std::uint8_t*>(value->bytes.data()));
}

std::vector<std::string> SimRegistry::SubKeyNames(RegKey root,
                                                  const std::string& keyPath) {
  std::vector<std::string> names;
  if (std::shared_ptr<Key> key = Walk(root, keyPath, false)) {
    for (const auto& sub : key->subkeys) names.push_back(sub.second->name);
  }
  return names;
}

namespace {

// Lists a key before its subkeys, copying the values. The empty-path test keeps names directly
// under a root from starting with '\'.
void ListKey(platform::RegKey root, const Key& key, const std::string& path,
             std::vector<SimRegistry::KeyListing>* out) {
  out->push_back({root, path, key.values});
  for (const auto& sub : key.subkeys)
    ListKey(root, *sub.second,
            path.empty() ? sub.second->name : path + "\\" + sub.second->name,
            out);
}

}  // namespace

std::vector<SimRegistry::KeyListing> SimRegistry::AllKeys() const {
  std::vector<KeyListing> out;
  ListKey(platform::kHkeyLocalMachine, *localMachine_, "", &out);
  ListKey(platform::kHkeyCurrentUser, *currentUser_, "", &out);
  return out;
}

std::vector<std::string> SimRegistry::ValueNames(RegKey root,
                                                 const std::string& keyPath) {
  std::vector<std::string> names;
  if (std::shared_ptr<Key> key = Walk(root, keyPath, false)) {
    for (const auto& value : key->values) names.push_back(value.first);
  }
  // Values are kept in the order they were set, so the copied names are sorted here. SubKeyNames
  // needs no sort, since its map is already ordered.
  std::sort(names.begin(), names.end(),
            [this](const std::string& a, const std::string& b) {
              return winrules::LessIgnoringAsciiCase(a, b, codePage_);
            });
  return names;
}

// Creates the key when it is missing, so a path can be shut before the code under test first uses
// it. WritesDenied finds the mark from keys below.
void SimRegistry::DenyWrites(RegKey root, const std::string& keyPath) {
  if (std::shared_ptr<Key> key = Walk(root, keyPath, true))
    key->writesDenied = true;
}

}  // namespace sim
