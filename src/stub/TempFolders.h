// Where the stub puts its files: the user's temporary folder as recorded in
// the registry, and the Windows folder in the plain form that the remover's
// guard and the "<WINDIR>" expansion use.
//
// Callers: DefaultMode, ExtractToFolderMode, RemoverRegistration.
#pragma once

#include <string>

namespace stub {

// "TEMP" of HKEY_CURRENT_USER "Environment", environment references
// expanded, slashed; empty when the key or the value is missing. A value
// that is no string raises sysutil::ERegistryException.
std::string GetUserTempFolder();

// GetWindowsDirectoryA as it comes, without a trailing backslash.
std::string GetPlainWindowsFolder();

}  // namespace stub
