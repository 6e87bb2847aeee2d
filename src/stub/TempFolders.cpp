// The stub's folder lookups; see TempFolders.h.
#include "stub/TempFolders.h"

#include "platform/Platform.h"
#include "sysutil/EnvironmentVars.h"
#include "sysutil/RegistryCalls.h"
#include "winrules/PathText.h"

namespace stub {

TStubRunError GetUserTempFolder(std::string* folder) {
  const char* const kName = "TEMP";
  std::string text;
  const sysutil::TRegProblem problem = sysutil::ReadRegStringValue(
      platform::kHkeyCurrentUser, "Environment", kName, "", &text);
  if (problem != sysutil::TRegProblem::kNone) {
    return TStubRunError(sysutil::RegProblemText(problem, kName));
  }
  // A failed expansion leaves the text as it was read.
  sysutil::ExpandEnvVars(text);
  *folder =
      winrules::IncludeTrailingSlash(text, platform::Sys().AnsiCodePage());
  return TStubRunError();
}

std::string RemoverPath(const std::string& tempFolder) {
  return tempFolder + "sarnel_r.exe";
}

std::string GetPlainWindowsFolder() {
  std::string folder = platform::Sys().WindowsDirectory();
  winrules::TrimAtNul(folder);
  return folder;
}

}  // namespace stub
