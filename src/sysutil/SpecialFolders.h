// Lookup of the Windows, system, profiles and shell folders. Used by the
// setup program (start-menu and desktop folders, uninstaller copy, deletion
// guards, shortcut table).
#pragma once

#include <string>

#include "sysutil/RunError.h"

namespace sysutil {

std::string GetWindowsFolder();  // slashed
std::string GetSystemFolder();   // slashed

// The lookups below fail only on a registry value that is no string, with
// its problem's message ("Invalid data type for 'Common Programs'"); the
// folder is then not set.

// The folder that holds the user profiles, slashed; "%SystemDrive%" at its
// start is resolved on the NT family. Falls back to the Windows folder's
// "Profiles\" when the ProfileList key can't be opened.
TRunError GetProfilesFolder(std::string* folder);

// Replaces a leading "%ALLUSERSPROFILE%" (upper case only; the profiles
// folder is looked up for it), then a leading "%SYSTEMDRIVE%", then a
// leading "%SYSTEMROOT%" (both in any case). No other variable and no
// variable further in is touched.
TRunError ExpandFolderVars(const std::string& path, std::string* expanded);

// All-users shell folder (e.g. "Common Programs"), expanded and slashed; ""
// when the key or value is missing.
TRunError GetCommonShellFolder(const std::string& valueName,
                               std::string* folder);

// The current user's shell folder (e.g. "Desktop") as recorded: neither
// expanded nor slashed; "" when missing.
TRunError GetUserShellFolder(const std::string& valueName, std::string* folder);

}  // namespace sysutil
