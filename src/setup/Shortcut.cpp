// Shortcut making for the install procedure (see Shortcut.h).
#include "setup/Shortcut.h"

#include "platform/Platform.h"
#include "setup/SetupState.h"
#include "sysutil/Folders.h"
#include "sysutil/Shortcuts.h"
#include "winrules/PathText.h"

namespace setup {

bool MakeShortcut(const std::string& path, const std::string& target,
                  const std::string& arguments) {
  ShortcutPath = path;
  const std::string file = path + ".lnk";
  const std::string folder =
      winrules::ExtractFolderPart(file, platform::Sys().AnsiCodePage());
  if (!sysutil::FolderExists(folder)) sysutil::ForceFolders(folder);
  if (!sysutil::FolderExists(folder)) return false;
  if (sysutil::FileExists(file) &&
      platform::Files().RemoveFile(file) != platform::kErrSuccess)
    return false;
  const sysutil::TShortcutInfo info =
      arguments.empty() ? sysutil::FillShortcutInfo(target)
                        : sysutil::FillShortcutInfo(target, arguments);
  return sysutil::SaveShortcut(path, info);
}

}  // namespace setup
