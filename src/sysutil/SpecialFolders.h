// Lookup of the Windows, system, profiles and shell folders. Used by the
// setup program (start-menu and desktop folders, uninstaller copy, deletion
// guards, shortcut table).
#pragma once

#include <string>

namespace sysutil {

std::string GetWindowsFolder();  // slashed
std::string GetSystemFolder();   // slashed

// The folder that holds the user profiles, slashed; "%SystemDrive%" at its
// start is resolved on the NT family. Falls back to the Windows folder's
// "Profiles\" when the ProfileList key can't be opened. Throws
// ERegistryException for a value that is no string.
std::string GetProfilesFolder();

// Replaces a leading "%ALLUSERSPROFILE%" (upper case only), then a leading
// "%SYSTEMDRIVE%", then a leading "%SYSTEMROOT%" (both in any case). No
// other variable and no variable further in is touched.
std::string ExpandFolderVars(const std::string& path);

// All-users shell folder (e.g. "Common Programs"), expanded and slashed; ""
// when the key or value is missing. Throws ERegistryException for a value
// that is no string.
std::string GetCommonShellFolder(const std::string& valueName);

// The current user's shell folder (e.g. "Desktop") as recorded: neither
// expanded nor slashed; "" when missing. Throws like GetCommonShellFolder.
std::string GetUserShellFolder(const std::string& valueName);

}  // namespace sysutil
