// The remover's guarded folder erasure; see FolderEraser.h.
#include "stub/FolderEraser.h"

#include "platform/Platform.h"
#include "stub/TempFolders.h"
#include "winrules/PathText.h"

namespace stub {
namespace {

using platform::Files;

// A component of only dots and blanks reaches a parent folder once Windows
// has dropped the trailing dots and blanks of each name, so a path like
// C:\WINDOWS\Temp\..\System32\ would pass the prefix guard.
bool NamesParentOrSelf(const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty() && part.find_first_not_of(". ") == std::string::npos &&
        part.find('.') != std::string::npos) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool IsLink(std::uint32_t attributes) {
  return (attributes & platform::kAttrReparsePoint) != 0;
}

}  // namespace

void RemoveTempFolder(const std::string& path) {
  const std::string guard =
      winrules::UpperAscii(GetPlainWindowsFolder() + "\\Temp\\");
  if (winrules::UpperAscii(path).compare(0, guard.size(), guard) != 0) return;
  // Only a folder below Temp: "C:\WINDOWS\Temp\" itself (which a package
  // folder named by fewer than five characters becomes) would take every
  // other program's temporary files with it.
  if (path.find_first_not_of("\\/", guard.size()) == std::string::npos) return;
  if (NamesParentOrSelf(path)) return;
  EraseFolderTree(path);
}

void EraseFolderTree(const std::string& folder) {
  const std::uint32_t attributes = Files().GetAttributes(folder);
  if (attributes == platform::kInvalidAttributes ||
      (attributes & platform::kAttrDirectory) == 0) {
    return;
  }
  if (IsLink(attributes)) {
    Files().RemoveDirectoryAt(folder);
    return;
  }

  const std::string slashed = winrules::IncludeTrailingSlash(folder);
  platform::FindHandle search = platform::kInvalidFind;
  platform::FindData entry;
  if (Files().FindFirst(slashed + "*.*", &search, &entry) ==
      platform::kErrSuccess) {
    do {
      if (entry.name == "." || entry.name == "..") continue;
      const std::string path = slashed + entry.name;
      const std::uint32_t found = Files().GetAttributes(path);
      if (found == platform::kInvalidAttributes) continue;
      if ((found & platform::kAttrDirectory) == 0) {
        Files().RemoveFile(path);
      } else {
        // A link is handled by the call's first test and never entered.
        EraseFolderTree(path);
      }
    } while (Files().FindNext(search, &entry) == platform::kErrSuccess);
    Files().FindClose(search);
  }
  Files().RemoveDirectoryAt(folder);
}

}  // namespace stub
