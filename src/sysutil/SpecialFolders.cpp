// Special-folder lookup; see SpecialFolders.h.
#include "sysutil/SpecialFolders.h"

#include "platform/Platform.h"
#include "sysutil/ExRegistry.h"
#include "sysutil/WindowsVersion.h"
#include "winrules/PathText.h"

namespace sysutil {
namespace {

constexpr const char* kProfileList95 =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\ProfileList\\";
constexpr const char* kProfileListNt =
    "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\";
constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

constexpr const char* kAllUsersProfile = "%ALLUSERSPROFILE%";
constexpr const char* kSystemDrive = "%SYSTEMDRIVE%";
constexpr const char* kSystemRoot = "%SYSTEMROOT%";

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The drive of the Windows folder, such as "C:".
std::string WindowsDrive() { return GetWindowsFolder().substr(0, 2); }

// Reads one string value of a key opened read-only under the root; the key
// is closed again before returning, also when the read throws.
bool ReadFolderValue(platform::RegKey root, const std::string& key,
                     const std::string& name, std::string* value) {
  TExRegistry registry;
  registry.SetAccess(platform::kKeyRead);
  registry.SetRootKey(root);
  if (!registry.OpenKey(key, false)) return false;
  *value = registry.ReadString(name);
  return true;
}

}  // namespace

std::string GetWindowsFolder() {
  return winrules::IncludeTrailingSlash(platform::Sys().WindowsDirectory(),
                                        platform::Sys().AnsiCodePage());
}

std::string GetSystemFolder() {
  return winrules::IncludeTrailingSlash(platform::Sys().SystemDirectory(),
                                        platform::Sys().AnsiCodePage());
}

std::string GetProfilesFolder() {
  const bool ntFamily = GetWindowsVersionCode() > 5;
  std::string folder;
  if (ReadFolderValue(platform::kHkeyLocalMachine,
                      ntFamily ? kProfileListNt : kProfileList95,
                      "ProfilesDirectory", &folder)) {
    folder =
        winrules::IncludeTrailingSlash(folder, platform::Sys().AnsiCodePage());
  } else {
    folder = GetWindowsFolder() + "Profiles\\";
  }
  if (ntFamily && StartsWith(winrules::UpperAscii(folder), kSystemDrive)) {
    folder = WindowsDrive() + folder.substr(std::string(kSystemDrive).size());
  }
  return folder;
}

std::string ExpandFolderVars(const std::string& path) {
  std::string result = path;
  // Matched in upper case only, as Explorer records it.
  if (StartsWith(result, kAllUsersProfile)) {
    result = winrules::ExcludeTrailingSlash(GetProfilesFolder(),
                                            platform::Sys().AnsiCodePage()) +
             result.substr(std::string(kAllUsersProfile).size());
  }
  if (StartsWith(winrules::UpperAscii(result), kSystemDrive)) {
    result = WindowsDrive() + result.substr(std::string(kSystemDrive).size());
  }
  if (StartsWith(winrules::UpperAscii(result), kSystemRoot)) {
    result = winrules::ExcludeTrailingSlash(GetWindowsFolder(),
                                            platform::Sys().AnsiCodePage()) +
             result.substr(std::string(kSystemRoot).size());
  }
  return result;
}

std::string GetCommonShellFolder(const std::string& valueName) {
  std::string folder;
  ReadFolderValue(platform::kHkeyLocalMachine, kShellFoldersKey, valueName,
                  &folder);
  return winrules::IncludeTrailingSlash(ExpandFolderVars(folder),
                                        platform::Sys().AnsiCodePage());
}

std::string GetUserShellFolder(const std::string& valueName) {
  std::string folder;
  ReadFolderValue(platform::kHkeyCurrentUser, kShellFoldersKey, valueName,
                  &folder);
  return folder;
}

}  // namespace sysutil
