// The "123" mode's steps in order; see ExtractToFolderMode.h.
#include "stub/ExtractToFolderMode.h"

#include "platform/Platform.h"
#include "stub/ParseSetupField.h"
#include "stub/ProgressWindows.h"
#include "stub/RemoverRegistration.h"
#include "stub/StubFields.h"
#include "stub/TempFolders.h"
#include "sysutil/Folders.h"
#include "unzip/Unzip.h"
#include "winrules/PathText.h"

namespace stub {
namespace {

using platform::Files;
using platform::Ui;

constexpr const char* kWindowsMark = "<WINDIR>";

// "<WINDIR>" at the start stands for the Windows folder, with a '\' put
// between it and a rest that does not begin with one.
std::string ExpandWindowsMark(const std::string& folder) {
  const std::string mark = kWindowsMark;
  if (winrules::UpperAscii(folder).compare(0, mark.size(), mark) != 0) {
    return folder;
  }
  std::string rest = folder.substr(mark.size());
  if (!rest.empty() && rest.front() != '\\') rest.insert(0, "\\");
  return GetPlainWindowsFolder() + rest;
}

// The folder's erasure at the next logon, by the remover copy in the
// temporary folder; fails when that folder can't be read, before writing.
// Whether the value was written does not change this mode's course.
TStubRunError RegisterFolderRemoval(const std::string& valueName,
                                    const std::string& folder) {
  std::string temp;
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  RegisterRemover(valueName, RemoverPath(temp), folder);
  return TStubRunError();
}

}  // namespace

TStubRunError RunExtractToFolderMode(const TStubArguments& arguments) {
  const bool sourceGiven = arguments[2] == "RD";

  // 1-2: the source folder must end in '\' when given after "RD".
  std::string workFolder =
      sourceGiven ? arguments[3]
                  : winrules::ExtractFolderPart(arguments[0],
                                                platform::Sys().AnsiCodePage());
  const std::string archive = workFolder + "uztemp.zip";

  // 3: an install folder moves the extraction and registers the source
  // folder's erasure.
  const std::string installField = winrules::TrimBlanks(InstallFolderField());
  if (!installField.empty()) {
    const std::string installFolder = ExpandWindowsMark(installField);
    if (TStubRunError error =
            RegisterFolderRemoval(MakeRemovalValueName(archive), workFolder)) {
      return error;
    }
    workFolder = installFolder;
  }

  // 4
  const platform::WindowHandle extracting = ShowExtractingWindow();
  unzip::ExtractZipArchive(archive, workFolder);
  Ui().ShowWindowCommand(extracting, platform::kSwHide);

  // 5-8
  if (sourceGiven) return TStubRunError();
  const std::string field = SetupProgramField();
  const std::string program = ParseSetupField(field);
  if (!sysutil::FileExists(archive)) return TStubRunError();
  const std::string extractedTo =
      "All files have been extracted to " + workFolder;
  if (program.empty()) {
    unzip::ShowInstallerMessage(extractedTo, platform::kMbOk);
    return TStubRunError();
  }

  // 9-10: the quotes keep a folder with blanks from starting another
  // program (C:\Program Files\... would otherwise try C:\Program.exe).
  const bool start =
      StartsWithoutAsking(field) ||
      unzip::ShowInstallerMessage(extractedTo + ", run " + program + " now?",
                                  platform::kMbYesNo) == platform::kIdYes;
  if (start) {
    if (TStubRunError error = RegisterFolderRemoval(
            MakeRemovalValueName(workFolder), workFolder)) {
      return error;
    }
    platform::Shl().WinExecCommand("\"" + workFolder + program + "\"",
                                   platform::kSwShowNormal);
  }

  // 11: files in use simply stay.
  if (!arguments[2].empty()) {
    Files().RemoveFile(workFolder + "uztemp.zip");
    Files().RemoveFile(workFolder + arguments[2]);
  }
  return TStubRunError();
}

}  // namespace stub
