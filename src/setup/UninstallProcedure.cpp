// The uninstall procedure (see UninstallProcedure.h).
#include "setup/UninstallProcedure.h"

#include <string>

#include "platform/Platform.h"
#include "setup/SetupBoxes.h"
#include "setup/SetupConstants.h"
#include "sysutil/FolderTree.h"
#include "sysutil/InfoBox.h"
#include "sysutil/RegistryCalls.h"
#include "sysutil/SpecialFolders.h"
#include "winrules/PathText.h"

namespace setup {

void RunUninstall(const std::string& fallbackFolder) {
  if (!AskSetupQuestion("This program will remove Veltane for Windows")) return;

  std::string folder = sysutil::ReadAppSetting(kRunPathValue);
  if (folder.empty()) folder = fallbackFolder;
  folder =
      winrules::IncludeTrailingSlash(folder, platform::Sys().AnsiCodePage());

  // Files only: the folders, their other subfolders and read-only files
  // stay. Whatever else fails, the rest is still removed and the user told.
  bool removed = true;
  for (const char* subfolder : {"DCT", "Package", "Res", "Samples", "Skins"})
    removed = sysutil::EmptyFolder(folder + subfolder) && removed;
  removed = sysutil::EmptyFolder(folder) && removed;
  removed =
      sysutil::EmptyFolder(sysutil::GetCommonShellFolder("Common Programs") +
                           kDefaultStartMenuFolder) &&
      removed;

  removed = sysutil::DeleteRegKey(platform::kHkeyLocalMachine,
                                  sysutil::kAppSettingsKey) &&
            removed;
  removed = sysutil::DeleteRegKey(platform::kHkeyCurrentUser,
                                  sysutil::kAppSettingsKey) &&
            removed;
  removed = sysutil::DeleteRegKey(platform::kHkeyLocalMachine, kUninstallKey) &&
            removed;

  sysutil::ShowInfo(
      removed ? "Veltane for Windows has been removed."
              : "Veltane for Windows could not be removed completely.  "
                "Close any program that uses its files and remove it again.");
}

}  // namespace setup
