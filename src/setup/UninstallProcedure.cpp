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

  // Files only: the folders, their other subfolders and the files that
  // cannot be deleted stay (read-only ones, and those in use, such as the
  // launcher "Uninstall.exe" that may be waiting for this removal). The keys
  // go whatever stayed, and the closing message comes in every case: a
  // launcher in use is the normal end of a removal started from the
  // shortcut or the installed-programs list.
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
