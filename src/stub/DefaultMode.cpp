// The default mode's twelve steps, in the order the user sees them; see
// DefaultMode.h.
#include "stub/DefaultMode.h"

#include "platform/Platform.h"
#include "stub/CarvePayload.h"
#include "stub/ProgressWindows.h"
#include "stub/RemoverRegistration.h"
#include "stub/StubFields.h"
#include "stub/TempFolders.h"
#include "sysutil/Folders.h"
#include "sysutil/Launch.h"
#include "sysutil/WindowsVersion.h"
#include "unzip/Unzip.h"
#include "winrules/PathText.h"

namespace stub {
namespace {

using platform::Files;
using platform::Ui;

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

// False when the setup program did not start; *refused when that was because
// the user refused the consent prompt.
bool StartSetupProgram(const std::string& program, bool* refused) {
  *refused = false;
  if (sysutil::GetWindowsVersionCode() < kFirstVersionWithElevation)
    return sysutil::RunCommand(program, "");
  const platform::WinError error =
      sysutil::StartElevated(program, "", platform::kSwShowNormal);
  *refused = error == platform::kErrCancelled;
  return error == platform::kErrSuccess;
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

}  // namespace

TStubRunError RunDefaultMode(const TStubArguments& arguments) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string self = arguments[0];
  const std::string fileName = winrules::ExtractNamePart(self, codePage);

  // 1-2: copying window; the package folder below the temporary folder.
  const platform::WindowHandle copying = ShowCopyingWindow();
  std::string temp;
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  const std::string packageFolder = winrules::IncludeTrailingSlash(
      temp + PackageFolderName(fileName), codePage);
  sysutil::ForceFolders(packageFolder);

  // 3-6: a writable copy of ourselves, the archive carved out of it.
  const std::string selfCopy = packageFolder + fileName;
  Files().CopyFileTo(self, selfCopy, false);
  Files().SetAttributes(selfCopy, platform::kAttrNormal);
  if (TStubRunError error = CarvePayload(packageFolder, selfCopy)) {
    return error;
  }
  Files().RemoveFile(selfCopy);
  Ui().ShowWindowCommand(copying, platform::kSwHide);

  // 7: the remover is the whole executable, archive included.
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  const bool removerCopied = Files().CopyFileTo(self, temp + "sarnel_r.exe",
                                                false) == platform::kErrSuccess;

  // 8: extraction reports its own errors. A leftover "uztemp.zip" goes
  // with the package folder at the next logon.
  const platform::WindowHandle extracting = ShowExtractingWindow();
  const std::string archive = packageFolder + "uztemp.zip";
  const unzip::TArchiveOutcome extracted =
      unzip::ExtractZipArchive(archive, packageFolder);
  Files().RemoveFile(archive);
  Ui().ShowWindowCommand(extracting, platform::kSwHide);

  // 9-10: clean-up at the next logon, and our own Uninstall entry, which
  // has nothing to do with the clean-up and is written whatever became of
  // it.
  bool registered = false;
  if (TStubRunError error =
          RegisterRemover(winrules::StripExtension(fileName, codePage),
                          packageFolder, &registered)) {
    return error;
  }
  if (!removerCopied || !registered) {
    ShowNotice(
        "The installer could not arrange the removal of its temporary files "
        "in " +
        packageFolder);
  }
  bool entryWritten = false;
  if (TStubRunError error = WriteStubUninstallEntry(&entryWritten)) {
    return error;
  }

  // 11: start the setup program and do not wait for it; never from an
  // incomplete package folder, since it would install damaged or missing
  // files. Only trimmed here: "|" and "*" are part of the name in this mode.
  const std::string notice =
      IncompleteExtractionNotice(extracted, packageFolder);
  if (!notice.empty()) ShowNotice(notice);
  if (extracted != unzip::TArchiveOutcome::kComplete) return TStubRunError();
  const std::string program =
      packageFolder + winrules::TrimBlanks(SetupProgramField());
  // A refused consent prompt was the user's choice, and needs no word.
  bool refused = false;
  if (!StartSetupProgram(program, &refused) && !refused)
    ShowNotice("The installer could not start " + program);
  return TStubRunError();
}

}  // namespace stub
