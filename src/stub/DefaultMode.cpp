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

void StartSetupProgram(const std::string& packageFolder) {
  // Only trimmed here: "|" and "*" are part of the name in this mode.
  const std::string program =
      packageFolder + winrules::TrimBlanks(SetupProgramField());
  if (sysutil::GetWindowsVersionCode() >= kFirstVersionWithElevation) {
    sysutil::RunElevated(program, "", platform::kSwShowNormal);
  } else {
    sysutil::RunCommand(program, "");
  }
}

}  // namespace

void RunDefaultMode(const TStubArguments& arguments) {
  const std::string self = arguments[0];
  const std::string fileName = winrules::ExtractNamePart(self);

  // 1-2: copying window; the package folder below the temporary folder.
  const platform::WindowHandle copying = ShowCopyingWindow();
  const std::string packageFolder = winrules::IncludeTrailingSlash(
      GetUserTempFolder() + PackageFolderName(fileName));
  sysutil::ForceFolders(packageFolder);

  // 3-6: a writable copy of ourselves, the archive carved out of it.
  const std::string selfCopy = packageFolder + fileName;
  Files().CopyFileTo(self, selfCopy, false);
  Files().SetAttributes(selfCopy, platform::kAttrNormal);
  CarvePayload(packageFolder, selfCopy);
  Files().RemoveFile(selfCopy);
  Ui().ShowWindowCommand(copying, platform::kSwHide);

  // 7: the remover is the whole executable, archive included.
  Files().CopyFileTo(self, GetUserTempFolder() + "sarnel_r.exe", false);

  // 8: extraction reports its own errors; we go on whatever happened.
  const platform::WindowHandle extracting = ShowExtractingWindow();
  const std::string archive = packageFolder + "uztemp.zip";
  unzip::ExtractZipArchive(archive, packageFolder);
  Files().RemoveFile(archive);
  Ui().ShowWindowCommand(extracting, platform::kSwHide);

  // 9-10: clean-up at the next logon, and our own Uninstall entry.
  RegisterRemover(winrules::StripExtension(fileName), packageFolder);
  WriteStubUninstallEntry();

  // 11: start the setup program and do not wait for it.
  StartSetupProgram(packageFolder);
}

}  // namespace stub
