// Making one shortcut of the install procedure: its folder is created, an
// old shortcut of that name deleted, a new one saved when the target exists.
// Called by InstallProcedure.cpp.
#pragma once

#include <string>

namespace setup {

// Makes the shortcut path + ".lnk" and records the path as ShortcutPath.
// arguments "" makes a shortcut without arguments. False when the folder,
// the removal of the old shortcut or the new one's file failed; a missing
// target is no failure (it makes no shortcut).
bool MakeShortcut(const std::string& path, const std::string& target,
                  const std::string& arguments);

}  // namespace setup
