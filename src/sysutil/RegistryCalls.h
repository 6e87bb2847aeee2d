// One-call registry operations: each makes its own registry object for one
// key and frees it before returning. Writes and deletes raise nothing and
// say whether they did it; reads raise ERegistryException for a value that
// is no string (RegistryCallsRaise.cpp), or, in the form the stub uses,
// return that problem.
// Used by the setup program ("runpath", the uninstall entry, the script
// values, removal) and by the stub (TEMP, its Uninstall entry).
#pragma once

#include <string>

#include "platform/Platform.h"
#include "sysutil/ExRegistry.h"

namespace sysutil {

// The application's own settings key under HKEY_LOCAL_MACHINE.
constexpr const char* kAppSettingsKey = "\\SOFTWARE\\Halvorn\\Veltane";

// Reads a string under HKEY_LOCAL_MACHINE; "" when the key or value is
// missing.
std::string ReadRegString(const std::string& key, const std::string& name);
// Reads a string under the root; the default survives only when the key
// can't be opened (a missing value gives "").
std::string ReadRegString(platform::RegKey root, const std::string& key,
                          const std::string& name,
                          const std::string& defaultText);
// The same without raising: the problem is returned, and *text is "" then.
TRegProblem ReadRegStringValue(platform::RegKey root, const std::string& key,
                               const std::string& name,
                               const std::string& defaultText,
                               std::string* text);

// Create the key chain when missing and write a REG_SZ (or REG_DWORD) value;
// false when the key can't be opened or made or the value not written. The
// log gets the value, or the failure with its error.
bool WriteLocalMachineString(const std::string& key, const std::string& name,
                             const std::string& text);
bool WriteRegString(platform::RegKey root, const std::string& key,
                    const std::string& name, const std::string& text);
bool WriteRegDword(platform::RegKey root, const std::string& key,
                   const std::string& name, std::uint32_t value);

// Deletes the key and everything below it; true when the key is gone
// afterwards (a missing key included). Logged as the writes are.
bool DeleteRegKey(platform::RegKey root, const std::string& key);

// "HKLM\SOFTWARE\X" for a root and a key path (with or without its
// leading ''), as the log names keys.
std::string RegKeyName(platform::RegKey root, const std::string& key);

std::string ReadAppSetting(const std::string& name);
bool WriteAppSetting(const std::string& name, const std::string& text);

}  // namespace sysutil
