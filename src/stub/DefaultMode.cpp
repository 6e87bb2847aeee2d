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
  TLeftBehind(const std::string& packageFolder, const std::string& remover,
              const std::string& runOnceName)
      : packageFolder_(packageFolder),
        remover_(remover),
        runOnceName_(runOnceName),
        hadFolder_(sysutil::FolderExists(packageFolder)),
        hadRemover_(sysutil::FileExists(remover)),
        hadRunOnce_(RunOnceExists(runOnceName)),
        hadEntry_(StubUninstallEntryExists()) {}

  void TakeBack() const {
    if (!hadFolder_ && sysutil::FolderExists(packageFolder_)) {
      // The extraction left the current directory in the package folder,
      // which no process may remove while it is some process's current one.
      Files().ChangeDirectory(GetPlainWindowsFolder());
      EraseFolderTree(packageFolder_);
      Log("undone: removed " + packageFolder_);
    }
    if (!hadRemover_ && sysutil::FileExists(remover_) &&
        Files().RemoveFile(remover_) == platform::kErrSuccess)
      Log("undone: removed " + remover_);
    if (!hadRunOnce_ && RunOnceExists(runOnceName_) &&
        RemoveRunOnce(runOnceName_))
      Log("undone: removed the RunOnce value " + runOnceName_);
    if (!hadEntry_ && StubUninstallEntryExists() && RemoveStubUninstallEntry())
      Log("undone: removed the installer's own Uninstall entry");
  }

 private:
  std::string packageFolder_;
  std::string remover_;
  std::string runOnceName_;
  bool hadFolder_;
  bool hadRemover_;
  bool hadRunOnce_;
  bool hadEntry_;
};

// What the steps share.
struct TRun {
  const TStubArguments& arguments;
  const sysutil::TDeploySwitches& switches;
  std::string fileName;
  std::string packageFolder;
  std::string remover;  // the copy in the temporary folder
  std::string valueName;
};

// Step 11: starts the setup program, waits for it in a scripted run, and
// gives the run's exit code.
sysutil::TExitCode StartSetup(const TRun& run) {
  // Only trimmed here: "|" and "*" are part of the name in this mode.
  const std::string program =
      run.packageFolder + winrules::TrimBlanks(SetupProgramField());
  // The setup program writes on in this run's log, and gets the switches of
  // a scripted run, which waits for it.
  std::vector<std::string> passed;
  if (run.switches.any) passed = run.arguments.From(1);
  if (!run.switches.logFile && !sysutil::LogPath().empty())
    passed.push_back("/log=" + sysutil::LogPath());
  const std::string parameters = sysutil::JoinArguments(passed);
  platform::ProcessHandle process = 0;
  const platform::WinError started = StartSetupProgram(
      program, parameters, run.switches.any ? &process : nullptr);
  if (started == platform::kErrCancelled) {
    // A refused consent prompt was the user's choice, and needs no word.
    Log("the consent prompt for " + program + " was refused");
    return sysutil::kExitCancelled;
  }
  if (started != platform::kErrSuccess) {
    sysutil::LogError("could not start " + program, started);
    ShowNotice("The installer could not start " + program);
    return sysutil::kExitFailed;
  }
  if (!run.switches.any) {
    Log("started " + program + " " + parameters);
    return sysutil::kExitSuccess;
  }
  Log("started " + program + " " + parameters + ", waiting for it");
  std::uint32_t code = sysutil::kExitFailed;
  const platform::WinError waited =
      platform::Shl().WaitForProcessExit(process, &code);
  if (waited != platform::kErrSuccess)
    sysutil::LogError("could not wait for " + program, waited);
  Log(program + " ended with exit code " + std::to_string(code));
  return static_cast<sysutil::TExitCode>(code);
}

// Steps 2 to 11, from the package folder on.
TStubRunError RunSteps(const TRun& run, platform::WindowHandle copying,
                       sysutil::TExitCode* exitCode) {
  const std::string& self = run.arguments[0];
  const std::string& packageFolder = run.packageFolder;
  *exitCode = sysutil::kExitFailed;
  Log("package folder " + packageFolder);
  sysutil::ForceFolders(packageFolder);

  // 3-6: a writable copy of ourselves, the archive carved out of it.
  const std::string selfCopy = packageFolder + run.fileName;
  sysutil::LogIfError("could not copy the installer to " + selfCopy,
                      Files().CopyFileTo(self, selfCopy, false));
  sysutil::LogIfError("could not set the attributes of " + selfCopy,
                      Files().SetAttributes(selfCopy, platform::kAttrNormal));
  if (TStubRunError error = CarvePayload(packageFolder, selfCopy)) {
    return error;
  }
  sysutil::LogIfError("could not delete " + selfCopy,
                      Files().RemoveFile(selfCopy));
  HideWindow(copying);

  // 7: the remover is the whole executable, archive included.
  const platform::WinError removerCopy =
      Files().CopyFileTo(self, run.remover, false);
  sysutil::LogIfError("could not copy the remover to " + run.remover,
                      removerCopy);

  // 8: extraction reports its own errors. A leftover "uztemp.zip" goes
  // with the package folder at the next logon.
  const platform::WindowHandle extracting =
      ProgressWindow(ShowExtractingWindow);
  const std::string archive = packageFolder + "uztemp.zip";
  const unzip::TArchiveOutcome extracted =
      unzip::ExtractZipArchive(archive, packageFolder);
  sysutil::LogIfError("could not delete " + archive,
                      Files().RemoveFile(archive));
  HideWindow(extracting);

  // 9-10: clean-up at the next logon, and our own Uninstall entry, which
  // has nothing to do with the clean-up and is written whatever became of
  // it. Unattended, either failing fails the run, which is then taken back.
  const bool registered =
      RegisterRemover(run.valueName, run.remover, packageFolder);
  const bool cleanUp = removerCopy == platform::kErrSuccess && registered;
  if (!cleanUp) {
    ShowNotice(
        "The installer could not arrange the removal of its temporary files "
        "in " +
        packageFolder);
  }
  const bool entryWritten = WriteStubUninstallEntry(run.remover);
  if (sysutil::IsUnattended() && (!cleanUp || !entryWritten))
    return TStubRunError();

  // 11: never from an incomplete package folder, since it would install
  // damaged or missing files.
  const std::string notice =
      IncompleteExtractionNotice(extracted, packageFolder);
  if (!notice.empty()) ShowNotice(notice);
  if (extracted == unzip::TArchiveOutcome::kComplete)
    *exitCode = StartSetup(run);
  else if (extracted == unzip::TArchiveOutcome::kAbortedByUser)
    *exitCode = sysutil::kExitCancelled;
  return TStubRunError();
}

}  // namespace

TStubRunError RunDefaultMode(const TStubArguments& arguments,
                             const sysutil::TDeploySwitches& switches,
                             sysutil::TExitCode* exitCode) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  TRun run{
      arguments, switches, winrules::ExtractNamePart(arguments[0], codePage),
      "",        "",       ""};
  *exitCode = sysutil::kExitFailed;

  // 1-2: copying window; the package folder below the temporary folder.
  const platform::WindowHandle copying = ProgressWindow(ShowCopyingWindow);
  std::string temp;
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  run.packageFolder = winrules::IncludeTrailingSlash(
      temp + PackageFolderName(run.fileName), codePage);
  run.remover = RemoverPath(temp);
  run.valueName = winrules::StripExtension(run.fileName, codePage);
  const TLeftBehind leftBehind(run.packageFolder, run.remover, run.valueName);
  const TStubRunError error = RunSteps(run, copying, exitCode);
  if ((error || *exitCode != sysutil::kExitSuccess) && sysutil::IsUnattended())
    leftBehind.TakeBack();
  return error;
}

}  // namespace stub
