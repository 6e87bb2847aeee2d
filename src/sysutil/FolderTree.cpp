// Folder listing and guarded removal; see FolderTree.h.
#include "sysutil/FolderTree.h"

#include <algorithm>
#include <vector>

#include "platform/Platform.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
#include "sysutil/SpecialFolders.h"
#include "winrules/PathText.h"
#include "winrules/TextLines.h"

namespace sysutil {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kProgramFilesKey = "C:\\PROGRAM FILES\\";

// Guards for a developer's own source tree. They are deliberately empty on
// every build that ships: an empty setting never matches.
constexpr const char* kDevelopmentSourceFolder = "";  // EmptyFolder, exact
constexpr const char* kDevelopmentSourceRoot =
    "";  // RemoveFolderTree, prefix (upper case)
constexpr const char* kMarkerFileName = "";  // RemoveFolderTree, file inside

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Appends the lines of one slashed folder to accumulated; a subfolder's lines
// land ahead of this folder's own. A link (junction or symbolic link) is
// listed as a folder but never entered: what it points to lies outside the
// tree, and a caller removing the tree must not reach it.
void CollectFiles(const std::string& folder, std::string& accumulated,
                  bool includeSubfolders) {
  platform::FileSystem& files = platform::Files();
  std::string local;
  platform::FindHandle handle = platform::kInvalidFind;
  platform::FindData entry;
  if (files.FindFirst(folder + "*.*", &handle, &entry) ==
      platform::kErrSuccess) {
    do {
      if (IsDotEntry(entry.name)) continue;
      const std::string path = folder + entry.name;
      if ((entry.attributes & platform::kAttrDirectory) != 0) {
        local += kFolderLineMarker + path + kLineEnd;
        const bool isLink =
            (entry.attributes & platform::kAttrReparsePoint) != 0;
        if (includeSubfolders && !isLink) {
          CollectFiles(path + '\\', accumulated, includeSubfolders);
        }
      } else {
        local += path + kLineEnd;
      }
    } while (files.FindNext(handle, &entry) == platform::kErrSuccess);
    files.FindClose(handle);
  }
  local = winrules::TrimBlanks(local);
  if (!local.empty()) accumulated += local + kLineEnd;
}

// The sorted lines of ListFolder. The order puts each folder line ahead of
// everything below it, so a pass from the end meets children first.
std::vector<std::string> ListFolderLines(const std::string& folder,
                                         bool includeSubfolders) {
  if (folder.empty()) return {};
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  std::string accumulated;
  CollectFiles(winrules::IncludeTrailingSlash(folder, codePage), accumulated,
               includeSubfolders);
  std::vector<std::string> lines =
      winrules::SplitLines(winrules::TrimBlanks(accumulated));
  platform::System& system = platform::Sys();
  std::stable_sort(lines.begin(), lines.end(),
                   [&system](const std::string& a, const std::string& b) {
                     return system.CompareTextIgnoreCase(a, b) < 0;
                   });
  return lines;
}

bool IsSystemFolderKey(const std::string& key,
                       const winrules::CodePage& codePage) {
  return key == winrules::UpperAscii(GetWindowsFolder(), codePage) ||
         key == winrules::UpperAscii(GetSystemFolder(), codePage);
}

bool IsLink(const std::string& path) {
  const std::uint32_t attributes = platform::Files().GetAttributes(path);
  return attributes != platform::kInvalidAttributes &&
         (attributes & platform::kAttrReparsePoint) != 0;
}

}  // namespace

bool IsFolderLine(const std::string& line) {
  return !line.empty() && line[0] == kFolderLineMarker;
}

std::string ListFolder(const std::string& folder, bool includeSubfolders) {
  std::string text;
  for (const std::string& line : ListFolderLines(folder, includeSubfolders)) {
    text += line + kLineEnd;
  }
  return text;
}

bool EmptyFolder(const std::string& folder) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string key = winrules::UpperAscii(
      winrules::IncludeTrailingSlash(folder, codePage), codePage);
  const std::string developmentFolder = kDevelopmentSourceFolder;
  if (IsSystemFolderKey(key, codePage)) return false;
  if (!developmentFolder.empty() &&
      key == winrules::UpperAscii(developmentFolder, codePage))
    return false;
  if (key == "\\" || folder.empty() || key == kProgramFilesKey) return false;

  const std::string slashed = winrules::IncludeTrailingSlash(folder, codePage);
  if (!FolderExists(slashed)) return true;
  platform::FileSystem& files = platform::Files();
  platform::FindHandle handle = platform::kInvalidFind;
  platform::FindData entry;
  const platform::WinError found =
      files.FindFirst(slashed + "*.*", &handle, &entry);
  if (found != platform::kErrSuccess)
    return found == platform::kErrFileNotFound;
  bool emptied = true;
  do {
    if ((entry.attributes & platform::kAttrDirectory) != 0) continue;
    // Attributes stay as they are, so read-only files survive.
    const std::string path = slashed + entry.name;
    const platform::WinError error = files.RemoveFile(path);
    if (error == platform::kErrSuccess) {
      Log("deleted " + path);
    } else if ((entry.attributes & platform::kAttrReadOnly) != 0) {
      LogError("left the read-only file " + path, error);
    } else {
      LogError("could not delete " + path, error);
      emptied = false;
    }
  } while (files.FindNext(handle, &entry) == platform::kErrSuccess);
  files.FindClose(handle);
  return emptied;
}

bool RemoveFolderTree(const std::string& folder) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string key = winrules::UpperAscii(
      winrules::IncludeTrailingSlash(folder, codePage), codePage);
  const std::string developmentRoot = kDevelopmentSourceRoot;
  const std::string marker = kMarkerFileName;
  if (IsSystemFolderKey(key, codePage)) return false;
  if (!developmentRoot.empty() &&
      key.compare(0, developmentRoot.size(), developmentRoot) == 0) {
    return false;
  }
  // Shorter than 4 refuses drive roots ("C:\", "C:") and "\\x".
  if (key == "\\" || folder.empty() || folder.size() < 4) return false;
  if (key == kProgramFilesKey) return false;
  if (!marker.empty() &&
      FileExists(winrules::IncludeTrailingSlash(folder, codePage) + marker))
    return false;

  platform::FileSystem& files = platform::Files();
  // A folder that is itself a link goes as a link; its target stays whole.
  const std::string unslashed =
      winrules::ExcludeTrailingSlash(folder, codePage);
  if (IsLink(unslashed)) {
    return files.RemoveDirectoryAt(unslashed) == platform::kErrSuccess;
  }

  const std::vector<std::string> lines = ListFolderLines(folder, true);
  for (const std::string& line : lines) {
    if (IsFolderLine(line)) continue;
    // Clears read-only, hidden and system, which would block the delete.
    files.SetAttributes(line, platform::kAttrArchive);
    const platform::WinError error = files.RemoveFile(line);
    if (error != platform::kErrSuccess)
      LogError("could not delete " + line, error);
  }
  const auto removeFolder = [&files](const std::string& path) {
    if (!FolderExists(path)) return;
    const platform::WinError error = files.RemoveDirectoryAt(path);
    if (error != platform::kErrSuccess)
      LogError("could not remove the folder " + path, error);
  };
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    if (IsFolderLine(*line)) removeFolder(line->substr(1));
  removeFolder(folder);
  return !FolderExists(folder);
}

}  // namespace sysutil
