// Path roots (see PathRoot.h).
#include "winrules/PathRoot.h"

#include "winrules/PathText.h"

namespace winrules {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

PathRoot RootOf(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
    return PathRoot::kNetworkShare;
  if (!path.empty() && IsSeparator(path[0])) return PathRoot::kRootOfDrive;
  if (path.size() >= 2 && path[1] == ':')
    return path.size() >= 3 && IsSeparator(path[2]) ? PathRoot::kDriveAbsolute
                                                    : PathRoot::kDriveRelative;
  return PathRoot::kRelative;
}

std::string MakeAbsolute(const std::string& path,
                         const std::string& currentDirectory,
                         const CodePage& codePage) {
  const bool currentHasDrive =
      currentDirectory.size() >= 2 && currentDirectory[1] == ':';
  switch (RootOf(path)) {
    case PathRoot::kNetworkShare:
    case PathRoot::kDriveAbsolute:
      return path;
    case PathRoot::kDriveRelative: {
      const bool currentDrive =
          currentHasDrive &&
          UpperAsciiChar(currentDirectory[0]) == UpperAsciiChar(path[0]);
      return (currentDrive ? IncludeTrailingSlash(currentDirectory, codePage)
                           : path.substr(0, 2) + "\\") +
             path.substr(2);
    }
    case PathRoot::kRootOfDrive:
      return (currentHasDrive ? currentDirectory.substr(0, 2) : "") + path;
    case PathRoot::kRelative:
      break;
  }
  if (path.empty()) return currentDirectory;
  return IncludeTrailingSlash(currentDirectory, codePage) + path;
}

}  // namespace winrules
