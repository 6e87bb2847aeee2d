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

// The stub's own failure notices, as the extraction shows its problems.
void ShowFailure(const std::string& text) {
  unzip::ShowInstallerMessage(text, platform::kMbOk | platform::kMbIconStop);
}

bool StartSetupProgram(const std::string& program) {
  if (sysutil::GetWindowsVersionCode() >= kFirstVersionWithElevation) {
    return sysutil::RunElevated(program, "", platform::kSwShowNormal);
  }
  return sysutil::RunCommand(program, "");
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
  const bool extracted = unzip::ExtractZipArchive(archive, packageFolder);
  Files().RemoveFile(archive);
  Ui().ShowWindowCommand(extracting, platform::kSwHide);

  // 9-10: clean-up at the next logon, and our own Uninstall entry.
  bool registered = false;
  if (TStubRunError error =
          RegisterRemover(winrules::StripExtension(fileName, codePage),
                          packageFolder, &registered)) {
    return error;
  }
  bool entryWritten = false;
  if (removerCopied && registered) {
    if (TStubRunError error = WriteStubUninstallEntry(&entryWritten)) {
      return error;
    }
  }
  if (!entryWritten) {
    ShowFailure(
        "The installer could not arrange the removal of its temporary files "
        "in " +
        packageFolder);
  }

  // 11: start the setup program and do not wait for it; never from an
  // incomplete package folder, whose problems the extraction has shown.
  // Only trimmed here: "|" and "*" are part of the name in this mode.
  const std::string program =
      packageFolder + winrules::TrimBlanks(SetupProgramField());
  if (extracted && !StartSetupProgram(program)) {
    ShowFailure("The installer could not start " + program);
  }
  return TStubRunError();
}

}  // namespace stub
