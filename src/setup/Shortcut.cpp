// Shortcut making for the install procedure (see Shortcut.h).
#include "setup/Shortcut.h"

#include "platform/Platform.h"
#include "setup/SetupState.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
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
  if (!sysutil::FolderExists(folder)) {
    sysutil::Log("could not make the folder " + folder + " of a shortcut");
    return false;
  }
  if (sysutil::FileExists(file)) {
    const platform::WinError error = platform::Files().RemoveFile(file);
    if (error != platform::kErrSuccess) {
      sysutil::LogError("could not replace the shortcut " + file, error);
      return false;
    }
  }
  const sysutil::TShortcutInfo info =
      arguments.empty() ? sysutil::FillShortcutInfo(target)
                        : sysutil::FillShortcutInfo(target, arguments);
  return sysutil::SaveShortcut(path, info);
}

}  // namespace setup
