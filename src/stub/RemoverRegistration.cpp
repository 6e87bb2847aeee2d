// RunOnce and Uninstall registrations of the stub; see RemoverRegistration.h.
#include "stub/RemoverRegistration.h"

#include "platform/Platform.h"
#include "stub/TempFolders.h"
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

TStubRunError RegisterRemover(const std::string& valueName,
                              const std::string& folder, bool* registered) {
  std::string temp;
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  // The folder stays in quotes with its trailing backslash: the remover's
  // argument splitting gives it back unchanged, blanks included.
  const std::string command =
      "\"" + temp + "sarnel_r.exe\"" + " REMOVE " + "\"" + folder + "\"";
  *registered = WriteRunOnce(valueName, command);
  return TStubRunError();
}

std::string MakeRemovalValueName(const std::string& path) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string folder = winrules::ExcludeTrailingSlash(
      winrules::ExtractFolderPart(path, codePage), codePage);
  return winrules::ExtractNamePart(folder + ".uni", codePage);
}

TStubRunError WriteStubUninstallEntry(bool* written) {
  const bool named =
      sysutil::WriteRegString(platform::kHkeyLocalMachine, kStubUninstallKey,
                              "DisplayName", "Sarnel Stub");
  std::string temp;
  if (TStubRunError error = GetUserTempFolder(&temp)) return error;
  // The program path stands in double quotes: Windows runs this command line,
  // and an unquoted temporary folder with blanks in it ("C:\Documents and
  // Settings\...") would let it start C:\Documents.exe instead.
  *written = sysutil::WriteRegString(platform::kHkeyLocalMachine,
                                     kStubUninstallKey, "UninstallString",
                                     "\"" + temp + "sarnel_r.exe\" VREMOVE") &&
             named;
  return TStubRunError();
}

bool RunOnceExists(const std::string& valueName) {
  platform::RegKey key = 0;
  if (platform::Reg().OpenKey(platform::kHkeyLocalMachine, kRunOnceKey,
                              platform::kKeyRead,
                              &key) != platform::kErrSuccess)
    return false;
  const bool found =
      platform::Reg().QueryValue(key, valueName, nullptr, nullptr, nullptr) ==
      platform::kErrSuccess;
  platform::Reg().CloseKey(key);
  return found;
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
  platform::RegKey key = 0;
  if (platform::Reg().OpenKey(platform::kHkeyLocalMachine,
                              kStubUninstallKey + 1,  // without its "\\"
                              platform::kKeyRead,
                              &key) != platform::kErrSuccess)
    return false;
  platform::Reg().CloseKey(key);
  return true;
}

bool RemoveStubUninstallEntry() {
  return sysutil::DeleteRegKey(platform::kHkeyLocalMachine, kStubUninstallKey);
}

}  // namespace stub
