// The stub's folder lookups; see TempFolders.h.
#include "stub/TempFolders.h"

#include "platform/Platform.h"
#include "sysutil/RegistryCalls.h"
#include "sysutil/SpecialFolders.h"
#include "winrules/PathText.h"

namespace stub {

std::string GetUserTempFolder() {
  std::string folder = sysutil::ReadRegString(platform::kHkeyCurrentUser,
                                              "Environment", "TEMP", "");
  // A failed expansion leaves the text as it was read.
  sysutil::ExpandEnvVars(folder);
  return winrules::IncludeTrailingSlash(folder);
}

std::string GetPlainWindowsFolder() {
  std::string folder = platform::Sys().WindowsDirectory();
  winrules::TrimAtNul(folder);
  return folder;
}

}  // namespace stub
