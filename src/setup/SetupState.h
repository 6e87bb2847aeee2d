// The setup program's program-wide strings. The entry sets InstallFolder to
// the default; the install procedure replaces it by the confirmed folder and
// reassigns ShortcutPath for every shortcut it makes; the uninstall procedure
// falls back to InstallFolder when no folder is recorded.
#pragma once

#include <string>

namespace setup {

extern std::string InstallFolder;
// The shortcut being made, without ".lnk".
extern std::string ShortcutPath;

}  // namespace setup
