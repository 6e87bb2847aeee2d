// One-call registry operations: each makes its own registry object for one
// key and frees it before returning. Writes and deletes say whether they did
// it; reads return the problem of a value that is no string.
// Used by the setup program ("runpath", the uninstall entry, the script
// values, removal) and by the stub (TEMP, its Uninstall entry).
#pragma once

#include <string>

#include "platform/Platform.h"
#include "sysutil/ExRegistry.h"
#include "sysutil/RunError.h"

namespace sysutil {

// The application's own settings key under HKEY_LOCAL_MACHINE.
constexpr const char* kAppSettingsKey = "\\SOFTWARE\\Halvorn\\Veltane";

// Reads a string under the root into *text; the default survives only when
// the key can't be opened (a missing value gives ""). A value that is no
// string, or can't be read, gives its problem and "".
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

// Whether the key opens for reading, and whether it holds a value of that
// name.
bool RegKeyExists(platform::RegKey root, const std::string& key);
bool RegValueExists(platform::RegKey root, const std::string& key,
                    const std::string& name);

// The application's setting under HKEY_LOCAL_MACHINE into *text, "" when the
// key or value is missing; a value that is no string fails with its
// problem's message ("Invalid data type for 'runpath'").
TRunError ReadAppSetting(const std::string& name, std::string* text);
bool WriteAppSetting(const std::string& name, const std::string& text);

}  // namespace sysutil
