// Where the stub puts its files: the user's temporary folder as recorded in
// the registry, and the Windows folder in the plain form that the remover's
// guard and the "<WINDIR>" expansion use.
//
// Callers: DefaultMode, ExtractToFolderMode, RemoverRegistration.
#pragma once

#include <string>

#include "stub/StubRunError.h"

namespace stub {

// "TEMP" of HKEY_CURRENT_USER "Environment" in *folder, environment
// references expanded, slashed; empty when the key or the value is missing.
// Fails, with the registry's message, for a value that is no string.
TStubRunError GetUserTempFolder(std::string* folder);

// The remover copy in a temporary folder as GetUserTempFolder gives it:
// "<temp>sarnel_r.exe".
std::string RemoverPath(const std::string& tempFolder);

// GetWindowsDirectoryA as it comes, without a trailing backslash.
std::string GetPlainWindowsFolder();

}  // namespace stub
