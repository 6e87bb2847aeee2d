// RunOnce and Uninstall registrations of the stub; see RemoverRegistration.h.
#include "stub/RemoverRegistration.h"

#include "platform/Platform.h"
#include "stub/TempFolders.h"
#include "sysutil/ExRegistry.h"
#include "sysutil/RegistryCalls.h"
#include "winrules/PathText.h"

namespace stub {
namespace {

constexpr const char* kRunOnceKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr const char* kStubUninstallKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\sarnel_stub";

}  // namespace

bool WriteRunOnce(const std::string& valueName, const std::string& data) {
  return sysutil::WriteRegString(platform::kHkeyLocalMachine, kRunOnceKey,
                                 valueName, data);
}

bool RegisterRemover(const std::string& valueName, const std::string& folder) {
  // The folder stays in quotes with its trailing backslash: the remover's
  // argument splitting gives it back unchanged, blanks included.
  const std::string command = "\"" + GetUserTempFolder() + "sarnel_r.exe\"" +
                              " REMOVE " + "\"" + folder + "\"";
  return WriteRunOnce(valueName, command);
}

std::string MakeRemovalValueName(const std::string& path) {
  std::string folder = winrules::ExtractFolderPart(path);
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return winrules::ExtractNamePart(folder + ".uni");
}

bool WriteStubUninstallEntry() {
  const bool named =
      sysutil::WriteRegString(platform::kHkeyLocalMachine, kStubUninstallKey,
                              "DisplayName", "Sarnel Stub");
  // The program path stands in double quotes: Windows runs this command line,
  // and an unquoted temporary folder with blanks in it ("C:\Documents and
  // Settings\...") would let it start C:\Documents.exe instead.
  return sysutil::WriteRegString(
             platform::kHkeyLocalMachine, kStubUninstallKey, "UninstallString",
             "\"" + GetUserTempFolder() + "sarnel_r.exe\" VREMOVE") &&
         named;
}

}  // namespace stub
