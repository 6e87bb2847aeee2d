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
  if (!AskSetupQuestion("This program will remove Veltane for Windows"))
    return;

  std::string folder = sysutil::ReadAppSetting(kRunPathValue);
  if (folder.empty()) folder = fallbackFolder;
  folder = winrules::IncludeTrailingSlash(folder);

  // Files only: the folders, their other subfolders and whatever cannot be
  // deleted stay.
  for (const char* subfolder : {"DCT", "Package", "Res", "Samples", "Skins"})
    sysutil::EmptyFolder(folder + subfolder);
  sysutil::EmptyFolder(folder);
  sysutil::EmptyFolder(sysutil::GetCommonShellFolder("Common Programs") +
                       kDefaultStartMenuFolder);

  sysutil::DeleteRegKey(platform::kHkeyLocalMachine, sysutil::kAppSettingsKey);
  sysutil::DeleteRegKey(platform::kHkeyCurrentUser, sysutil::kAppSettingsKey);
  sysutil::DeleteRegKey(platform::kHkeyLocalMachine, kUninstallKey);

  sysutil::ShowInfo("Veltane for Windows has been removed.");
}

}  // namespace setup
