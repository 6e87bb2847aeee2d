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

// Reads one string value of a key opened read-only under the root, which is
// closed again before returning; *opened says whether the key opened.
TRunError ReadFolderValue(platform::RegKey root, const std::string& key,
                          const std::string& name, std::string* value,
                          bool* opened) {
  TExRegistry registry;
  *opened = registry.OpenKeyToRead(root, key);
  if (!*opened) return TRunError();
  const TRegProblem problem = registry.ReadStringValue(name, value);
  if (problem != TRegProblem::kNone)
    return TRunError(RegProblemText(problem, name));
  return TRunError();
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

TRunError GetProfilesFolder(std::string* folder) {
  const bool ntFamily = GetWindowsVersionCode() > 5;
  std::string found;
  bool opened = false;
  if (TRunError error =
          ReadFolderValue(platform::kHkeyLocalMachine,
                          ntFamily ? kProfileListNt : kProfileList95,
                          "ProfilesDirectory", &found, &opened))
    return error;
  if (opened) {
    found =
        winrules::IncludeTrailingSlash(found, platform::Sys().AnsiCodePage());
  } else {
    found = GetWindowsFolder() + "Profiles\\";
  }
  if (ntFamily && StartsWith(winrules::UpperAscii(found), kSystemDrive)) {
    found = WindowsDrive() + found.substr(std::string(kSystemDrive).size());
  }
  *folder = found;
  return TRunError();
}

TRunError ExpandFolderVars(const std::string& path, std::string* expanded) {
  std::string result = path;
  // Matched in upper case only, as Explorer records it.
  if (StartsWith(result, kAllUsersProfile)) {
    std::string profiles;
    if (TRunError error = GetProfilesFolder(&profiles)) return error;
    result = winrules::ExcludeTrailingSlash(profiles,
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
  *expanded = result;
  return TRunError();
}

TRunError GetCommonShellFolder(const std::string& valueName,
                               std::string* folder) {
  std::string recorded;
  bool opened = false;
  std::string expanded;
  if (TRunError error =
          ReadFolderValue(platform::kHkeyLocalMachine, kShellFoldersKey,
                          valueName, &recorded, &opened))
    return error;
  if (TRunError error = ExpandFolderVars(recorded, &expanded)) return error;
  *folder =
      winrules::IncludeTrailingSlash(expanded, platform::Sys().AnsiCodePage());
  return TRunError();
}

TRunError GetUserShellFolder(const std::string& valueName,
                             std::string* folder) {
  std::string recorded;
  bool opened = false;
  if (TRunError error =
          ReadFolderValue(platform::kHkeyCurrentUser, kShellFoldersKey,
                          valueName, &recorded, &opened))
    return error;
  *folder = recorded;
  return TRunError();
}

}  // namespace sysutil
