// The setup program's program-wide strings. The entry sets InstallFolder to
// the default and hands it to the window (the proposed folder) or to the
// uninstall procedure (its fallback); the install procedure replaces it by
// the confirmed folder. MakeShortcut records each shortcut it makes in
// ShortcutPath. Everything else takes these values as arguments.
#pragma once

#include <string>

namespace setup {

extern std::string InstallFolder;
// The shortcut being made, without ".lnk".
extern std::string ShortcutPath;

}  // namespace setup
