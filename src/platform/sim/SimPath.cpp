// Windows path rules for the simulated file system (see SimPath.h).
#include "platform/sim/SimPath.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "winrules/PathComponents.h"
#include "winrules/PathRoot.h"
#include "winrules/PathText.h"

namespace sim {
namespace {

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters no Windows file name may hold; '*' and '?' only as wildcards.
bool IsForbidden(char c, bool wildOk) {
  if (static_cast<unsigned char>(c) < 32) return true;
  if (c == '*' || c == '?') return !wildOk;
  return std::strchr("<>:\"|", c) != nullptr;
}

}  // namespace

platform::WinError SplitWindowsPath(const std::string& path,
                                    const std::vector<std::string>& current,
                                    bool lastMayBeWild,
                                    const winrules::CodePage& codePage,
                                    SplitPath* out) {
  if (path.size() >= kMaxPath) return platform::kErrFilenameTooLong;
  if (path.empty()) return platform::kErrPathNotFound;
  const winrules::PathRoot root = winrules::RootOf(path);
  std::vector<std::string> parts;
  std::size_t pos = 0;
  switch (root) {
    case winrules::PathRoot::kNetworkShare:
      return kErrBadNetPath;
    case winrules::PathRoot::kDriveAbsolute:
    case winrules::PathRoot::kDriveRelative: {
      // "1:x" names no drive, and ':' belongs in no name.
      if (!IsDriveLetter(path[0])) return platform::kErrInvalidName;
      const std::string drive = winrules::UpperAscii(path.substr(0, 2));
      pos = 2;
      const bool sameDrive =
          !current.empty() && winrules::UpperAscii(current[0]) == drive;
      if (root == winrules::PathRoot::kDriveRelative && sameDrive) {
        parts = current;  // "C:name" is relative to C:'s current directory
      } else {
        parts.push_back(drive);
      }
      break;
    }
    case winrules::PathRoot::kRootOfDrive:
      parts.push_back(current.empty() ? "C:" : current[0]);
      break;
    case winrules::PathRoot::kRelative:
      parts = current;
      break;
  }

  out->trailingSlash =
      codePage.EndsWith(path, '\\') || codePage.EndsWith(path, '/');
  for (std::size_t start = pos; start <= path.size();) {
    std::size_t end = codePage.FindFirstOf(path, "\\/", start);
    if (end == std::string::npos) end = path.size();
    const std::string_view name(path.data() + start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    // The last name is the last that is not empty: only separators follow.
    const bool wildOk = lastMayBeWild &&
                        path.find_first_not_of("\\/", end) == std::string::npos;
    for (std::size_t at = 0; at < name.size(); at = codePage.NextChar(name, at))
      if (IsForbidden(name[at], wildOk)) return platform::kErrInvalidName;
    if (name == ".") continue;
    if (name == "..") {
      if (parts.size() > 1) parts.pop_back();
      continue;
    }
    // Win32 drops trailing dots and blanks from a name ("a.txt." is
    // "a.txt"), but not from a search pattern ("*." means no extension).
    const std::string_view kept =
        wildOk ? name : winrules::TrimTrailingDotsAndBlanks(name);
    if (kept.empty()) continue;
    parts.emplace_back(kept);
  }
  out->parts = std::move(parts);
  return platform::kErrSuccess;
}

std::string JoinPath(const std::vector<std::string>& parts) {
  if (parts.empty()) return std::string();
  std::string out = parts[0];
  if (parts.size() == 1) return out + "\\";
  for (std::size_t i = 1; i < parts.size(); ++i) out += "\\" + parts[i];
  return out;
}

}  // namespace sim
