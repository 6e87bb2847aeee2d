// Shortcut making for the install procedure (see Shortcut.h).
#include "setup/Shortcut.h"

#include "platform/Platform.h"
#include "setup/SetupState.h"
#include "sysutil/Folders.h"
#include "sysutil/Shortcuts.h"
#include "winrules/PathText.h"

namespace setup {

void MakeShortcut(const std::string& path, const std::string& target,
                  const std::string& arguments) {
  ShortcutPath = path;
  const std::string file = path + ".lnk";
  const std::string folder = winrules::ExtractFolderPart(file);
  if (!sysutil::FolderExists(folder)) sysutil::ForceFolders(folder);
  if (sysutil::FileExists(file)) platform::Files().RemoveFile(file);
  const sysutil::TShortcutInfo info =
      arguments.empty() ? sysutil::FillShortcutInfo(target)
                        : sysutil::FillShortcutInfo(target, arguments);
  // A missing target makes no shortcut, without a message.
  sysutil::SaveShortcut(path, info);
}

}  // namespace setup
