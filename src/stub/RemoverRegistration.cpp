// RunOnce and Uninstall registrations of the stub; see RemoverRegistration.h.
#include "stub/RemoverRegistration.h"

#include "platform/Platform.h"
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

bool RegisterRemover(const std::string& valueName, const std::string& remover,
                     const std::string& folder) {
  // The folder stays in quotes with its trailing backslash: the remover's
  // argument splitting gives it back unchanged, blanks included.
  return WriteRunOnce(valueName,
                      "\"" + remover + "\" REMOVE \"" + folder + "\"");
}

std::string MakeRemovalValueName(const std::string& path) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string folder = winrules::ExcludeTrailingSlash(
      winrules::ExtractFolderPart(path, codePage), codePage);
  return winrules::ExtractNamePart(folder + ".uni", codePage);
}

bool WriteStubUninstallEntry(const std::string& remover) {
  const bool named =
      sysutil::WriteRegString(platform::kHkeyLocalMachine, kStubUninstallKey,
                              "DisplayName", "Sarnel Stub");
  // The program path stands in double quotes: Windows runs this command line,
  // and an unquoted temporary folder with blanks in it ("C:\Documents and
  // Settings\...") would let it start C:\Documents.exe instead.
  return sysutil::WriteRegString(platform::kHkeyLocalMachine, kStubUninstallKey,
                                 "UninstallString",
                                 "\"" + remover + "\" VREMOVE") &&
         named;
}

bool RunOnceExists(const std::string& valueName) {
  return sysutil::RegValueExists(platform::kHkeyLocalMachine, kRunOnceKey,
                                 valueName);
}

bool RemoveRunOnce(const std::string& valueName) {
  platform::RegKey key = 0;
  if (platform::Reg().OpenKey(platform::kHkeyLocalMachine, kRunOnceKey,
                              platform::kKeyAllAccess,
                              &key) != platform::kErrSuccess)
    return false;
  const bool removed =
      platform::Reg().DeleteValue(key, valueName) == platform::kErrSuccess;
  platform::Reg().CloseKey(key);
  return removed;
}

bool StubUninstallEntryExists() {
  return sysutil::RegKeyExists(platform::kHkeyLocalMachine, kStubUninstallKey);
}

bool RemoveStubUninstallEntry() {
  return sysutil::DeleteRegKey(platform::kHkeyLocalMachine, kStubUninstallKey);
}

}  // namespace stub
