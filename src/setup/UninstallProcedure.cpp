// The uninstall procedure (see UninstallProcedure.h).
#include "setup/UninstallProcedure.h"

#include <string>

#include "platform/Platform.h"
#include "setup/SetupBoxes.h"
#include "setup/SetupConstants.h"
#include "sysutil/FolderTree.h"
#include "sysutil/InfoBox.h"
#include "sysutil/InstallLog.h"
#include "sysutil/RegistryCalls.h"
#include "sysutil/SpecialFolders.h"
#include "winrules/PathText.h"

namespace setup {
namespace {

// A recorded value of the wrong type stops the removal with its reason
// instead of going on with a folder it does not know.
sysutil::TExitCode Halt(const sysutil::TRunError& error) {
  sysutil::Log("stopped: " + error.Message());
  ShowErrorBox(0, error.Message());
  return sysutil::kExitFailed;
}

}  // namespace

sysutil::TExitCode RunUninstall(const std::string& fallbackFolder) {
  if (!AskSetupQuestion("This program will remove Veltane for Windows", true)) {
    sysutil::Log("removal not wanted");
    return sysutil::kExitCancelled;
  }

  std::string folder;
  if (const sysutil::TRunError error =
          sysutil::ReadAppSetting(kRunPathValue, &folder))
    return Halt(error);
  if (folder.empty()) folder = fallbackFolder;
  folder =
      winrules::IncludeTrailingSlash(folder, platform::Sys().AnsiCodePage());
  sysutil::Log("removing from " + folder);

  // Files only: the folders, their other subfolders and the files that
  // cannot be deleted stay (read-only ones, and those in use, such as the
  // launcher "Uninstall.exe" that may be waiting for this removal); the log
  // names each with its reason. The keys go whatever stayed, and the closing
  // message comes in every case: a launcher in use is the normal end of a
  // removal started from the shortcut or the installed-programs list.
  for (const char* subfolder : {"DCT", "Package", "Res", "Samples", "Skins"})
    sysutil::EmptyFolder(folder + subfolder);
  sysutil::EmptyFolder(folder);
  std::string commonPrograms;
  if (const sysutil::TRunError error =
          sysutil::GetCommonShellFolder("Common Programs", &commonPrograms))
    return Halt(error);
  sysutil::EmptyFolder(commonPrograms + kDefaultStartMenuFolder);
  sysutil::Log(
      "left in place: the emptied folders, the desktop shortcut, a program "
      "shortcut in another start-menu folder, and the uninstaller " +
      platform::Sys().ModuleFileName() + " itself");

  // A key that stays keeps the installation listed, which a deployment tool
  // must hear of.
  bool keysGone = sysutil::DeleteRegKey(platform::kHkeyLocalMachine,
                                        sysutil::kAppSettingsKey);
  keysGone = sysutil::DeleteRegKey(platform::kHkeyCurrentUser,
                                   sysutil::kAppSettingsKey) &&
             keysGone;
  keysGone =
      sysutil::DeleteRegKey(platform::kHkeyLocalMachine, kUninstallKey) &&
      keysGone;

  sysutil::ShowInfo("Veltane for Windows has been removed.");
  return keysGone ? sysutil::kExitSuccess : sysutil::kExitFailed;
}

}  // namespace setup
