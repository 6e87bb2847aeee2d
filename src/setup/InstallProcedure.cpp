// The install procedure (see InstallProcedure.h). The steps read in the order
// the user sees them, each marked with its number among the 26. A step whose
// failure would leave the application unusable, or unremovable, stops the
// installation with a notice naming what failed. The others (the uninstaller
// copy, a script value, the deployment values of the uninstall entry, the
// clean-up of "Package\") go on when a user watches, since what follows them
// is still right without them; an unattended run stops at them too, so that
// its caller finds the run failed and undone rather than half-done.
#include "setup/InstallProcedure.h"

#include <cstdint>
#include <string>

#include "pak/ExtractPackage.h"
#include "platform/Platform.h"
#include "setup/PlacementRules.h"
#include "setup/RegistryScript.h"
#include "setup/SetupBoxes.h"
#include "setup/SetupConstants.h"
#include "setup/SetupState.h"
#include "setup/Shortcut.h"
#include "setup/UninstallEntry.h"
#include "sysutil/Boxes.h"
#include "sysutil/FolderTree.h"
#include "sysutil/Folders.h"
#include "sysutil/InfoBox.h"
#include "sysutil/InstallLog.h"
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
sysutil::TExitCode Stop(TSetupWindow& window, const std::string& notice) {
  sysutil::Log("installation stopped");
  sysutil::ShowInfoBox(window.Handle(), notice);
  window.CloseWindow();
  return sysutil::kExitFailed;
}

// An error that stops the installation where it happened (a package that
// cannot be opened, a registry value of the wrong type): its reason in an
// error box, and the window stays open for another try, unless the run is
// unattended: nobody could close it then.
sysutil::TExitCode Halt(TSetupWindow& window, const sysutil::TRunError& error) {
  sysutil::Log("installation stopped: " + error.Message());
  ShowErrorBox(window.Handle(), error.Message());
  if (sysutil::IsUnattended()) window.CloseWindow();
  return sysutil::kExitFailed;
}

// A step with its status line, in the window and in the log.
void Step(TSetupWindow& window, const std::string& status) {
  sysutil::Log("step: " + status);
  window.ShowStatus(status);
}

constexpr const char* kNotExtracted =
    "Setup cannot extract all of its installation files.  Setup will now exit.";
constexpr const char* kNotCopied =
    "Setup cannot copy all of its files into place.  Setup will now exit.";
constexpr const char* kNoRegistry =
    "Setup cannot write its settings into the registry.  Setup will now exit.";
constexpr const char* kNoShortcuts =
    "Setup cannot create the shortcuts.  Setup will now exit.";
constexpr const char* kNotCleaned =
    "Setup cannot remove its temporary files.  Setup will now exit.";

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

sysutil::TExitCode InstallVeltane(TSetupWindow& window,
                                  std::optional<bool> desktopShortcut) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  // Unattended, every failure stops the run, which its caller then undoes.
  const bool strict = sysutil::IsUnattended();
  // 1
  if (!AskSetupQuestion("This program will install Veltane for Windows",
                        true)) {
    sysutil::Log("installation not wanted");
    return sysutil::kExitCancelled;
  }
  // 2, 3: the confirmed folder becomes the program's InstallFolder.
  Step(window, "Creating folders");
  const std::string installFolder =
      winrules::IncludeTrailingSlash(window.DirectoryText(), codePage);
  InstallFolder = installFolder;
  sysutil::Log("install folder " + installFolder);
  const std::string packageFolder = installFolder + "Package\\";
  sysutil::ForceFolders(packageFolder);
  // 4, 5: found through the program's own path, never the working folder,
  // which the stub may have moved.
  Step(window, "Extracting files");
  const std::string package = sysutil::GetProgramFolder() + kPackageFileName;
  if (!sysutil::FileExists(package)) {
    sysutil::Log("no package " + package);
    return Stop(window,
                "Setup cannot find it's data file, setup will now exit.");
  }
  // 6: a package that cannot be opened leaves here with its error.
  sysutil::Log("unpacking " + package + " into " + packageFolder);
  TWindowProgress progress(window);
  bool extracted = false;
  if (const pak::TPakError error =
          pak::ExtractPackage(package, packageFolder, progress, &extracted))
    return Halt(window, error);
  window.SetProgressPosition(0);
  // A package folder that could not be made lists nothing, which step 11
  // reports; members missing from one that exists stop here.
  if (!extracted && sysutil::FolderExists(packageFolder))
    return Stop(window, kNotExtracted);
  // 7
  std::string commonPrograms;
  if (const sysutil::TRunError error =
          sysutil::GetCommonShellFolder("Common Programs", &commonPrograms))
    return Halt(window, error);
  const std::string programShortcut =
      commonPrograms +
      winrules::IncludeTrailingSlash(window.StartMenuText(), codePage) +
      kProductName;
  // 8
  if (!sysutil::WriteAppSetting(kRunPathValue, installFolder))
    return Stop(window, kNoRegistry);
  // 9: a subfolder that is missing fails the placement of its files.
  for (const char* subfolder : {"DCT\\", "Res\\", "Samples\\", "Skins\\"})
    sysutil::ForceFolders(installFolder + subfolder);
  // 10, 11
  Step(window, "Reading files");
  const std::string listing = sysutil::ListFolder(packageFolder, false);
  Step(window, "Copying files");
  if (listing.empty()) {
    return Stop(
        window,
        "Setup cannot find it's installation files.  Setup will now exit.");
  }
  // 12
  std::uint64_t placedBytes = 0;
  if (!PlaceExtractedFiles(listing, installFolder, window, &placedBytes))
    return Stop(window, kNotCopied);
  // 13: the copy in the Windows folder removes the application later, since
  // its name contains "UNINSTALL". Without it a watched installation still
  // goes on to its uninstall entry, as one that stopped here would have
  // none at all.
  const std::string uninstaller =
      sysutil::GetWindowsFolder() + kUninstallerCopyName;
  const platform::WinError copied = platform::Files().CopyFileTo(
      platform::Sys().ModuleFileName(), uninstaller, /*failIfExists=*/false);
  if (copied != platform::kErrSuccess) {
    sysutil::LogError("could not copy the uninstaller to " + uninstaller,
                      copied);
    if (strict) return Stop(window, kNotCopied);
  } else {
    sysutil::Log("copied the uninstaller to " + uninstaller);
  }
  // 14
  window.SetProgressPosition(0);
  std::string programPath = installFolder + kProgramFileName;
  std::string runTarget = programPath;
  // 15 to 18: only the program shortcut follows the start-menu field.
  Step(window, "Creating shortcuts");
  bool shortcuts = MakeShortcut(programShortcut, programPath, "");
  const std::string defaultMenu = commonPrograms + kDefaultStartMenuFolder;
  shortcuts =
      MakeShortcut(defaultMenu + "Uninstall",
                   installFolder + kUninstallLauncherName, kRemoveArgument) &&
      shortcuts;
  shortcuts = MakeShortcut(defaultMenu + "Veltane Users Guide",
                           installFolder + kUserGuideFileName, "") &&
              shortcuts;
  if (!shortcuts) return Stop(window, kNoShortcuts);
  // 19: a value the script cannot write is skipped; the uninstall entry
  // follows whatever the script did.
  if (!ApplyRegistryScript()) {
    sysutil::Log("the setup script was not applied whole");
    if (strict) return Stop(window, kNoRegistry);
  }
  // 20: the values for deployment tools come after the entry itself.
  if (!WriteUninstallEntry(installFolder)) return Stop(window, kNoRegistry);
  if (!WriteDeploymentValues(installFolder, placedBytes, uninstaller) && strict)
    return Stop(window, kNoRegistry);
  // 21, 22: the installation is whole by now; a file held open (by a virus
  // scanner, say) merely stays in "Package\".
  Step(window, "Cleaning up");
  if (!sysutil::EmptyFolder(packageFolder) && strict)
    return Stop(window, kNotCleaned);
  Step(window, "Finished");
  // 23
  if (!sysutil::FileExists(runTarget)) {
    sysutil::Log("no program file " + runTarget);
    return Stop(window,
                "Setup cannot find it's program file.  Setup will now exit.");
  }
  // 24: the shortcut points at the folder as recorded. A run that was told
  // whether to make it asks nothing.
  const bool makeDesktopShortcut =
      desktopShortcut
          ? *desktopShortcut
          : AskSetupQuestion(
                "Would you like to create a shortcut to Veltane for Windows "
                "on your desktop?",
                false);
  if (makeDesktopShortcut) {
    std::string recorded;
    if (const sysutil::TRunError error =
            sysutil::ReadAppSetting(kRunPathValue, &recorded))
      return Halt(window, error);
    programPath =
        winrules::IncludeTrailingSlash(recorded, codePage) + kProgramFileName;
    runTarget = programPath;
    std::string desktop;
    if (const sysutil::TRunError error =
            sysutil::GetUserShellFolder("Desktop", &desktop))
      return Halt(window, error);
    desktop = winrules::IncludeTrailingSlash(desktop, codePage);
    if (!MakeShortcut(desktop + kProductName, programPath, ""))
      return Stop(window, kNoShortcuts);
  }
  // 25: from Vista on the elevated setup program must not hand its rights
  // to the application, so the desktop shell starts it. The installation is
  // whole by now: a start that fails shows nothing more. Unattended, the
  // application never starts: it would run as the deploying account.
  if (AskSetupQuestion(
          "Veltane for Windows has been installed.  Would you like to run the "
          "program now?",
          false)) {
    const bool started = sysutil::GetWindowsVersionCode() < kVistaVersionCode
                             ? sysutil::RunCommand(runTarget, "")
                             : sysutil::RunAsShellUser(runTarget, "");
    sysutil::Log((started ? "started " : "could not start ") + runTarget);
  }
  // 26
  sysutil::Log("installation finished");
  window.CloseWindow();
  return sysutil::kExitSuccess;
}

}  // namespace setup
