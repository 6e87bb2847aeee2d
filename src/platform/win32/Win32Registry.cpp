// The registry through advapi32's ANSI calls, one call per operation. These
// calls return their status rather than setting GetLastError.
// Part of the win32 backend; see Win32Platform.h.
#include <windows.h>

#include <vector>

#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {
namespace {

// The layer's root values are the 32-bit constants; a 64-bit build needs the
// sign-extended handles that <windows.h> defines for them.
HKEY ToRegistryKey(RegKey key) {
  if (key == kHkeyCurrentUser) return HKEY_CURRENT_USER;
  if (key == kHkeyLocalMachine) return HKEY_LOCAL_MACHINE;
  return ToKey(key);
}

RegKey FromRegistryKey(HKEY key) { return reinterpret_cast<RegKey>(key); }

// A key name has at most 255 characters (Wine allows 256), but in a
// double-byte code page each may take two bytes: the buffer starts at a
// size that fits most names and doubles on ERROR_MORE_DATA up to a name of
// 16,383 two-byte characters, the registry's longest name of any kind.
constexpr DWORD kFirstNameBuffer = 256;
constexpr DWORD kLastNameBuffer = 32768;

}  // namespace

WinError Win32Registry::OpenKey(RegKey base, const std::string& subKey,
                                std::uint32_t access, RegKey* key) {
  HKEY opened = nullptr;
  const LONG status =
      RegOpenKeyExA(ToRegistryKey(base), subKey.c_str(), 0, access, &opened);
  if (status == ERROR_SUCCESS) *key = FromRegistryKey(opened);
  return static_cast<WinError>(status);
}

WinError Win32Registry::CreateKey(RegKey base, const std::string& subKey,
                                  std::uint32_t access, RegKey* key) {
  HKEY created = nullptr;
  const LONG status = RegCreateKeyExA(ToRegistryKey(base), subKey.c_str(), 0,
                                      nullptr, REG_OPTION_NON_VOLATILE, access,
                                      nullptr, &created, nullptr);
  if (status == ERROR_SUCCESS) *key = FromRegistryKey(created);
  return static_cast<WinError>(status);
}

WinError Win32Registry::QueryValue(RegKey key, const std::string& name,
                                   std::uint32_t* type, void* data,
                                   std::uint32_t* size) {
  DWORD valueType = 0;
  DWORD valueSize = size != nullptr ? *size : 0;
  const LONG status = RegQueryValueExA(
      ToRegistryKey(key), name.c_str(), nullptr, &valueType,
      static_cast<BYTE*>(data), size != nullptr ? &valueSize : nullptr);
  if (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    if (type != nullptr) *type = valueType;
    if (size != nullptr) *size = valueSize;
  }
  return static_cast<WinError>(status);
}

WinError Win32Registry::SetValue(RegKey key, const std::string& name,
                                 std::uint32_t type, const void* data,
                                 std::uint32_t size) {
  return static_cast<WinError>(
      RegSetValueExA(ToRegistryKey(key), name.c_str(), 0, type,
                     static_cast<const BYTE*>(data), size));
}

WinError Win32Registry::EnumKey(RegKey key, std::uint32_t index,
                                std::string* name) {
  std::vector<char> buffer(kFirstNameBuffer);
  for (;;) {
    DWORD length = static_cast<DWORD>(buffer.size());
    const LONG status =
        RegEnumKeyExA(ToRegistryKey(key), index, buffer.data(), &length,
                      nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA && buffer.size() < kLastNameBuffer) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (status == ERROR_SUCCESS) name->assign(buffer.data(), length);
    return static_cast<WinError>(status);
  }
}

WinError Win32Registry::QueryInfoKey(RegKey key, RegKeyInfo* info) {
  DWORD subKeys = 0, maxSubKeyLength = 0, values = 0;
  DWORD maxValueNameLength = 0, maxValueDataLength = 0;
  FILETIME lastWrite{};
  const LONG status =
      RegQueryInfoKeyA(ToRegistryKey(key), nullptr, nullptr, nullptr, &subKeys,
                       &maxSubKeyLength, nullptr, &values, &maxValueNameLength,
                       &maxValueDataLength, nullptr, &lastWrite);
  if (status == ERROR_SUCCESS) {
    info->subKeys = subKeys;
    info->maxSubKeyLength = maxSubKeyLength;
    info->values = values;
    info->maxValueNameLength = maxValueNameLength;
    info->maxValueDataLength = maxValueDataLength;
    info->lastWrite = FromFileTimeStruct(lastWrite);
  }
  return static_cast<WinError>(status);
}

WinError Win32Registry::DeleteValue(RegKey key, const std::string& name) {
  return static_cast<WinError>(
      RegDeleteValueA(ToRegistryKey(key), name.c_str()));
}

WinError Win32Registry::DeleteKey(RegKey base, const std::string& subKey) {
  return static_cast<WinError>(
      RegDeleteKeyA(ToRegistryKey(base), subKey.c_str()));
}

WinError Win32Registry::CloseKey(RegKey key) {
  return static_cast<WinError>(RegCloseKey(ToRegistryKey(key)));
}

}  // namespace platform::win32
