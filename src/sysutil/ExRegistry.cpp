// The registry-key object; see ExRegistry.h.
#include "sysutil/ExRegistry.h"

#include <vector>

#include "winrules/LittleEndian.h"

namespace sysutil {

using platform::RegKey;

TExRegistry::TExRegistry() = default;

TExRegistry::~TExRegistry() { CloseKey(); }

void TExRegistry::CloseKey() {
  if (currentKey_ != 0) platform::Reg().CloseKey(currentKey_);
  currentKey_ = 0;
  currentPath_.clear();
}

void TExRegistry::SetRootKey(RegKey root) {
  if (root == rootKey_) return;
  rootKey_ = root;
  CloseKey();
}

RegKey TExRegistry::BaseFor(const std::string& path, bool* relative,
                            std::string* subKey) const {
  *relative = path.empty() || path[0] != '\\';
  *subKey = *relative ? path : path.substr(1);
  return (*relative && currentKey_ != 0) ? currentKey_ : rootKey_;
}

bool TExRegistry::OpenKeyToRead(RegKey root, const std::string& path) {
  SetRootKey(root);
  SetAccess(platform::kKeyRead);
  return OpenKey(path, false);
}

bool TExRegistry::OpenKey(const std::string& path, bool mayCreate) {
  bool relative = false;
  std::string subKey;
  const RegKey base = BaseFor(path, &relative, &subKey);
  RegKey opened = 0;
  const platform::WinError error =
      (mayCreate && !subKey.empty())
          ? platform::Reg().CreateKey(base, subKey, access_, &opened)
          : platform::Reg().OpenKey(base, subKey, access_, &opened);
  if (error != platform::kErrSuccess) {
    lastError_ = error;
    return false;
  }

  std::string newPath = subKey;
  if (relative && currentKey_ != 0) newPath = currentPath_ + '\\' + subKey;
  CloseKey();
  currentKey_ = opened;
  currentPath_ = newPath;
  return true;
}

bool TExRegistry::DeleteKey(const std::string& path) {
  bool relative = false;
  std::string subKey;
  const RegKey base = BaseFor(path, &relative, &subKey);

  RegKey opened = 0;
  if (platform::Reg().OpenKey(base, subKey, access_, &opened) ==
      platform::kErrSuccess) {
    // The opened key stands in as the current key while its subkeys go, so
    // that their relative names resolve below it.
    const RegKey previous = currentKey_;
    currentKey_ = opened;
    platform::RegKeyInfo info;
    if (platform::Reg().QueryInfoKey(opened, &info) == platform::kErrSuccess) {
      // From the highest index down: deleting a subkey shifts the indices
      // of those after it, never of those before it.
      for (std::uint32_t index = info.subKeys; index > 0; --index) {
        std::string name;
        if (platform::Reg().EnumKey(opened, index - 1, &name) ==
            platform::kErrSuccess) {
          DeleteKey(name);
        }
      }
    }
    currentKey_ = previous;
    platform::Reg().CloseKey(opened);
  }
  const platform::WinError error = platform::Reg().DeleteKey(base, subKey);
  if (error != platform::kErrSuccess) lastError_ = error;
  return error == platform::kErrSuccess;
}

std::int64_t TExRegistry::GetDataSize(const std::string& name) {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  if (platform::Reg().QueryValue(currentKey_, name, &type, nullptr, &size) !=
      platform::kErrSuccess) {
    return -1;
  }
  return size;
}

std::string RegProblemText(TRegProblem problem, const std::string& name) {
  switch (problem) {
    case TRegProblem::kNone:
      break;
    case TRegProblem::kGetData:
      return "Failed to get data for '" + name + "'";
    case TRegProblem::kDataType:
      return "Invalid data type for '" + name + "'";
    case TRegProblem::kSetData:
      return "Failed to set data for '" + name + "'";
  }
  return std::string();
}

TRegProblem TExRegistry::ReadStringValue(const std::string& name,
                                         std::string* text) {
  text->clear();
  const std::int64_t size = GetDataSize(name);
  if (size <= 0) return TRegProblem::kNone;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  std::uint32_t type = 0;
  std::uint32_t got = static_cast<std::uint32_t>(size);
  if (platform::Reg().QueryValue(currentKey_, name, &type, buffer.data(),
                                 &got) != platform::kErrSuccess) {
    return TRegProblem::kGetData;
  }
  if (type != platform::kRegSz && type != platform::kRegExpandSz) {
    return TRegProblem::kDataType;
  }
  // Stored strings need not end in NUL; never read past what was returned.
  text->assign(buffer.data(), got <= buffer.size() ? got : buffer.size());
  const std::size_t nul = text->find('\0');
  if (nul != std::string::npos) text->resize(nul);
  return TRegProblem::kNone;
}

TRegProblem TExRegistry::SetValueOf(const std::string& name, std::uint32_t type,
                                    const void* data, std::uint32_t size) {
  const platform::WinError error =
      platform::Reg().SetValue(currentKey_, name, type, data, size);
  if (error == platform::kErrSuccess) return TRegProblem::kNone;
  lastError_ = error;
  return TRegProblem::kSetData;
}

TRegProblem TExRegistry::WriteStringValue(const std::string& name,
                                          const std::string& text) {
  return SetValueOf(name, platform::kRegSz, text.c_str(),
                    static_cast<std::uint32_t>(text.size() + 1));
}

TRegProblem TExRegistry::WriteDwordValue(const std::string& name,
                                         std::uint32_t value) {
  std::uint8_t bytes[4];
  winrules::WriteLe32(bytes, value);
  return SetValueOf(name, platform::kRegDword, bytes, sizeof bytes);
}

}  // namespace sysutil
