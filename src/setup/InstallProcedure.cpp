// The install procedure (see InstallProcedure.h). The steps read in the order
// the user sees them, each marked with its number among the 26. A step whose
// failure would leave the application unusable, or unremovable, stops the
// installation with a notice naming what failed; the others (the uninstaller
// copy, a script value, the clean-up of "Package\") go on, since what
// follows them is still right without them.
#include "setup/InstallProcedure.h"

#include <string>

#include "pak/ExtractPackage.h"
#include "platform/Platform.h"
#include "setup/PlacementRules.h"
#include "setup/RegistryScript.h"
#include "setup/SetupBoxes.h"
#include "setup/SetupConstants.h"
#include "setup/SetupState.h"
#include "setup/Shortcut.h"
#include "sysutil/FolderTree.h"
#include "sysutil/Folders.h"
#include "sysutil/InfoBox.h"
#include "sysutil/Launch.h"
#include "sysutil/RegistryCalls.h"
#include "sysutil/SpecialFolders.h"
#include "sysutil/WindowsVersion.h"
#include "winrules/PathText.h"

namespace setup {
namespace {

// Below this version code the release is older than Vista and the setup
// program's own rights may pass to the application.
constexpr int kVistaVersionCode = 10;

// A failure notice that ends the installation; what was done stays.
void Stop(TSetupWindow& window, const std::string& notice) {
  sysutil::ShowInfoBox(window.Handle(), notice);
  window.CloseWindow();
}

constexpr const char* kNotExtracted =
    "Setup cannot extract all of its installation files.  Setup will now exit.";
constexpr const char* kNotCopied =
    "Setup cannot copy all of its files into place.  Setup will now exit.";
constexpr const char* kNoRegistry =
    "Setup cannot write its settings into the registry.  Setup will now exit.";
constexpr const char* kNoShortcuts =
    "Setup cannot create the shortcuts.  Setup will now exit.";

// The package extraction reports its progress to the setup window.
class TWindowProgress : public pak::IPackageProgress {
 public:
  explicit TWindowProgress(TSetupWindow& window) : window_(window) {}
  void SetMaximum(int maximum) override { window_.SetProgressMax(maximum); }
  void SetPosition(int position) override {
    window_.SetProgressPosition(position);
  }
  void Repaint() override { window_.RepaintNow(); }

 private:
  TSetupWindow& window_;
};

}  // namespace

void InstallVeltane(TSetupWindow& window) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  // 1
  if (!AskSetupQuestion("This program will install Veltane for Windows"))
    return;
  // 2, 3: the confirmed folder becomes the program's InstallFolder.
  window.ShowStatus("Creating folders");
  const std::string installFolder =
      winrules::IncludeTrailingSlash(window.DirectoryText(), codePage);
  InstallFolder = installFolder;
  const std::string packageFolder = installFolder + "Package\\";
  sysutil::ForceFolders(packageFolder);
  // 4, 5: found through the program's own path, never the working folder,
  // which the stub may have moved.
  window.ShowStatus("Extracting files");
  const std::string package = sysutil::GetProgramFolder() + kPackageFileName;
  if (!sysutil::FileExists(package)) {
    Stop(window, "Setup cannot find it's data file, setup will now exit.");
    return;
  }
  // 6: a package that cannot be opened leaves here with its error.
  TWindowProgress progress(window);
  const bool extracted = pak::ExtractPackage(package, packageFolder, progress);
  window.SetProgressPosition(0);
  // A package folder that could not be made lists nothing, which step 11
  // reports; members missing from one that exists stop here.
  if (!extracted && sysutil::FolderExists(packageFolder)) {
    Stop(window, kNotExtracted);
    return;
  }
  // 7
  const std::string commonPrograms =
      sysutil::GetCommonShellFolder("Common Programs");
  const std::string programShortcut =
      commonPrograms +
      winrules::IncludeTrailingSlash(window.StartMenuText(), codePage) +
      kProductName;
  // 8
  if (!sysutil::WriteAppSetting(kRunPathValue, installFolder)) {
    Stop(window, kNoRegistry);
    return;
  }
  // 9: a subfolder that is missing fails the placement of its files.
  for (const char* subfolder : {"DCT\\", "Res\\", "Samples\\", "Skins\\"})
    sysutil::ForceFolders(installFolder + subfolder);
  // 10, 11
  window.ShowStatus("Reading files");
  const std::string listing = sysutil::ListFolder(packageFolder, false);
  window.ShowStatus("Copying files");
  if (listing.empty()) {
    Stop(window,
         "Setup cannot find it's installation files.  Setup will now exit.");
    return;
  }
  // 12
  if (!PlaceExtractedFiles(listing, installFolder, window)) {
    Stop(window, kNotCopied);
    return;
  }
  // 13: the copy in the Windows folder removes the application later, since
  // its name contains "UNINSTALL". Without it the installation still goes on
  // to its uninstall entry, as an installation that stopped here would have
  // none at all.
  platform::Files().CopyFileTo(
      platform::Sys().ModuleFileName(),
      sysutil::GetWindowsFolder() + kUninstallerCopyName,
      /*failIfExists=*/false);
  // 14
  window.SetProgressPosition(0);
  std::string programPath = installFolder + kProgramFileName;
  std::string runTarget = programPath;
  // 15 to 18: only the program shortcut follows the start-menu field.
  window.ShowStatus("Creating shortcuts");
  bool shortcuts = MakeShortcut(programShortcut, programPath, "");
  const std::string defaultMenu = commonPrograms + kDefaultStartMenuFolder;
  shortcuts =
      MakeShortcut(defaultMenu + "Uninstall",
                   installFolder + kUninstallLauncherName, kRemoveArgument) &&
      shortcuts;
  shortcuts = MakeShortcut(defaultMenu + "Veltane Users Guide",
                           installFolder + kUserGuideFileName, "") &&
              shortcuts;
  if (!shortcuts) {
    Stop(window, kNoShortcuts);
    return;
  }
  // 19: a value the script cannot write is skipped; the uninstall entry
  // follows whatever the script did.
  ApplyRegistryScript();
  // 20
  if (!sysutil::WriteRegString(platform::kHkeyLocalMachine, kUninstallKey,
                               "DisplayName", kProductName) ||
      !sysutil::WriteRegString(platform::kHkeyLocalMachine, kUninstallKey,
                               "UninstallString",
                               "\"" + installFolder + kUninstallLauncherName +
                                   "\" " + kRemoveArgument)) {
    Stop(window, kNoRegistry);
    return;
  }
  // 21, 22: the installation is whole by now; a file held open (by a virus
  // scanner, say) merely stays in "Package\".
  window.ShowStatus("Cleaning up");
  sysutil::EmptyFolder(packageFolder);
  window.ShowStatus("Finished");
  // 23
  if (!sysutil::FileExists(runTarget)) {
    Stop(window, "Setup cannot find it's program file.  Setup will now exit.");
    return;
  }
  // 24: the shortcut points at the folder as recorded.
  if (AskSetupQuestion(
          "Would you like to create a shortcut to Veltane for Windows on your "
          "desktop?")) {
    programPath = winrules::IncludeTrailingSlash(
                      sysutil::ReadAppSetting(kRunPathValue), codePage) +
                  kProgramFileName;
    runTarget = programPath;
    const std::string desktop = winrules::IncludeTrailingSlash(
        sysutil::GetUserShellFolder("Desktop"), codePage);
    if (!MakeShortcut(desktop + kProductName, programPath, "")) {
      Stop(window, kNoShortcuts);
      return;
    }
  }
  // 25: from Vista on the elevated setup program must not hand its rights
  // to the application, so the desktop shell starts it. The installation is
  // whole by now: a start that fails shows nothing more.
  if (AskSetupQuestion(
          "Veltane for Windows has been installed.  Would you like to run the "
          "program now?")) {
    if (sysutil::GetWindowsVersionCode() < kVistaVersionCode)
      sysutil::RunCommand(runTarget, "");
    else
      sysutil::RunAsShellUser(runTarget, "");
  }
  // 26
  window.CloseWindow();
}

}  // namespace setup
