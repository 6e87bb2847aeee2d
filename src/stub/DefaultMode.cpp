// The default mode's twelve steps, in the order the user sees them; see
// DefaultMode.h.
#include "stub/DefaultMode.h"

#include "platform/Platform.h"
#include "stub/CarvePayload.h"
#include "stub/FolderEraser.h"
#include "stub/ProgressWindows.h"
#include "stub/RemoverRegistration.h"
#include "stub/StubFields.h"
#include "stub/TempFolders.h"
#include "sysutil/Boxes.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
#include "sysutil/Launch.h"
#include "sysutil/WindowsVersion.h"
#include "unzip/Unzip.h"
#include "winrules/PathText.h"

namespace stub {
namespace {

using platform::Files;
using platform::Ui;
using sysutil::Log;

// Windows Vista and later: the setup program needs the consent prompt.
constexpr int kFirstVersionWithElevation = 10;

// The package folder drops exactly four characters ("Setup.exe" gives
// "Setup", "Pkg.setup" gives "Pkg.s"), unlike the RunOnce value name.
std::string PackageFolderName(const std::string& fileName) {
  return fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
}

// The stub's own notices, plain boxes captioned "Installer" as the
// extraction's are.
void ShowNotice(const std::string& text) {
  unzip::ShowInstallerMessage(text, platform::kMbOk);
}

// The progress windows of a run that shows any; 0 otherwise.
platform::WindowHandle ProgressWindow(platform::WindowHandle (*show)()) {
  return sysutil::RunStyle() == sysutil::TRunStyle::kQuiet ? 0 : show();
}

void HideWindow(platform::WindowHandle window) {
  if (window != 0) Ui().ShowWindowCommand(window, platform::kSwHide);
}

// Starts the setup program, with the handle to wait for when process is
// given: kErrSuccess, or why it did not start (kErrCancelled: the user
// refused the consent prompt). A program that already has administrator
// rights needs no prompt, and a scripted run (perhaps as the system account)
// then starts it without the shell.
platform::WinError StartSetupProgram(const std::string& program,
                                     const std::string& parameters,
                                     platform::ProcessHandle* process) {
  const bool plainStart =
      sysutil::GetWindowsVersionCode() < kFirstVersionWithElevation ||
      (process != nullptr && platform::Sys().IsElevated());
  return plainStart ? sysutil::StartCommand(program, parameters, process)
                    : sysutil::StartElevated(program, parameters,
                                             platform::kSwShowNormal, process);
}

// The last word after an extraction that did not put every member in place,
// which the extraction's own boxes have already shown member by member;
// "" after a whole one, and after Escape, which was the user's choice.
std::string IncompleteExtractionNotice(unzip::TArchiveOutcome outcome,
                                       const std::string& packageFolder) {
  switch (outcome) {
    case unzip::TArchiveOutcome::kDamaged:
      return "The installer is damaged.  Please download it again.";
    case unzip::TArchiveOutcome::kNotWritten:
      return "The installer could not write all of its files into " +
             packageFolder;
    case unzip::TArchiveOutcome::kAbortedByUser:
    case unzip::TArchiveOutcome::kComplete:
      break;
  }
  return std::string();
}

// What the run leaves behind that was not there before it: taken back by an
// unattended run that fails, so that a retry starts from a clean machine.
// What was there before (an earlier run's) stays.
class TLeftBehind {
 public:
  TLeftBehind(const std::string& packageFolder, const std::string& remover)
      : packageFolder_(packageFolder),
        remover_(remover),
        hadFolder_(sysutil::FolderExists(packageFolder)),
        hadRemover_(sysutil::FileExists(remover)) {}

  void TakeBack(const std::string& runOnceName, bool newRunOnce,
                bool newEntry) const {
    if (!hadFolder_) {
      EraseFolderTree(packageFolder_);
      Log("undone: removed " + packageFolder_);
    }
    if (!hadRemover_ && Files().RemoveFile(remover_) == platform::kErrSuccess)
      Log("undone: removed " + remover_);
    if (newRunOnce && RemoveRunOnce(runOnceName))
      Log("undone: removed the RunOnce value " + runOnceName);
    if (newEntry && RemoveStubUninstallEntry())
      Log("undone: removed the installer's own Uninstall entry");
  }

 private:
  std::string packageFolder_;
  std::string remover_;
  bool hadFolder_;
  bool hadRemover_;
};

}  // namespace

TStubRunError RunDefaultMode(const TStubArguments& arguments,
                             const sysutil::TDeploySwitches& switches,
                             sysutil::TExitCode* exitCode) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string self = arguments[0];
  const std::string fileName = winrules::ExtractNamePart(self, codePage);
  *exitCode = sysutil::kExitFailed;

  // 1-2: copying window; the package folder below the temporary folder.
  const platform::WindowHandle copying = ProgressWindow(ShowCopyingWindow);
  std::string temp;
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  const std::string packageFolder = winrules::IncludeTrailingSlash(
      temp + PackageFolderName(fileName), codePage);
  const std::string valueName = winrules::StripExtension(fileName, codePage);
  const TLeftBehind leftBehind(packageFolder, temp + "sarnel_r.exe");
  const bool hadRunOnce = RunOnceExists(valueName);
  const bool hadEntry = StubUninstallEntryExists();
  Log("package folder " + packageFolder);
  sysutil::ForceFolders(packageFolder);

  // 3-6: a writable copy of ourselves, the archive carved out of it.
  const std::string selfCopy = packageFolder + fileName;
  Files().CopyFileTo(self, selfCopy, false);
  Files().SetAttributes(selfCopy, platform::kAttrNormal);
  if (TStubRunError error = CarvePayload(packageFolder, selfCopy)) {
    return error;
  }
  Files().RemoveFile(selfCopy);
  HideWindow(copying);

  // 7: the remover is the whole executable, archive included.
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  const platform::WinError removerCopy =
      Files().CopyFileTo(self, temp + "sarnel_r.exe", false);
  if (removerCopy != platform::kErrSuccess)
    sysutil::LogError("could not copy the remover", removerCopy);

  // 8: extraction reports its own errors. A leftover "uztemp.zip" goes
  // with the package folder at the next logon.
  const platform::WindowHandle extracting =
      ProgressWindow(ShowExtractingWindow);
  const std::string archive = packageFolder + "uztemp.zip";
  const unzip::TArchiveOutcome extracted =
      unzip::ExtractZipArchive(archive, packageFolder);
  Files().RemoveFile(archive);
  HideWindow(extracting);

  // 9-10: clean-up at the next logon, and our own Uninstall entry, which
  // has nothing to do with the clean-up and is written whatever became of
  // it.
  bool registered = false;
  if (TStubRunError error =
          RegisterRemover(valueName, packageFolder, &registered)) {
    return error;
  }
  if (removerCopy != platform::kErrSuccess || !registered) {
    ShowNotice(
        "The installer could not arrange the removal of its temporary files "
        "in " +
        packageFolder);
  }
  bool entryWritten = false;
  if (TStubRunError error = WriteStubUninstallEntry(&entryWritten)) {
    return error;
  }

  // 11: never from an incomplete package folder, since it would install
  // damaged or missing files. Only trimmed here: "|" and "*" are part of
  // the name in this mode.
  const std::string notice =
      IncompleteExtractionNotice(extracted, packageFolder);
  if (!notice.empty()) ShowNotice(notice);
  if (extracted == unzip::TArchiveOutcome::kComplete) {
    const std::string program =
        packageFolder + winrules::TrimBlanks(SetupProgramField());
    // The setup program writes on in this run's log, and gets the switches
    // of a scripted run, which it waits for.
    std::vector<std::string> passed = arguments.From(1);
    if (!switches.any) passed.clear();
    if (!switches.logFile && !sysutil::LogPath().empty())
      passed.push_back("/log=" + sysutil::LogPath());
    const std::string parameters = sysutil::JoinArguments(passed);
    platform::ProcessHandle process = 0;
    const platform::WinError started = StartSetupProgram(
        program, parameters, switches.any ? &process : nullptr);
    if (started == platform::kErrCancelled) {
      // A refused consent prompt was the user's choice, and needs no word.
      Log("the consent prompt for " + program + " was refused");
      *exitCode = sysutil::kExitCancelled;
    } else if (started != platform::kErrSuccess) {
      sysutil::LogError("could not start " + program, started);
      ShowNotice("The installer could not start " + program);
    } else if (switches.any) {
      Log("started " + program + " " + parameters + ", waiting for it");
      std::uint32_t code = sysutil::kExitFailed;
      const platform::WinError waited =
          platform::Shl().WaitForProcessExit(process, &code);
      if (waited != platform::kErrSuccess)
        sysutil::LogError("could not wait for " + program, waited);
      Log(program + " ended with exit code " + std::to_string(code));
      *exitCode = static_cast<sysutil::TExitCode>(code);
    } else {
      Log("started " + program + " " + parameters);
      *exitCode = sysutil::kExitSuccess;
    }
  } else if (extracted == unzip::TArchiveOutcome::kAbortedByUser) {
    *exitCode = sysutil::kExitCancelled;
  }

  if (*exitCode != sysutil::kExitSuccess && sysutil::IsUnattended())
    leftBehind.TakeBack(valueName, registered && !hadRunOnce,
                        entryWritten && !hadEntry);
  return TStubRunError();
}

}  // namespace stub
