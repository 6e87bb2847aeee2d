// The remover's guarded folder erasure; see FolderEraser.h.
#include "stub/FolderEraser.h"

#include <string_view>

#include "platform/Platform.h"
#include "stub/TempFolders.h"
#include "winrules/PathComponents.h"
#include "winrules/PathText.h"

namespace stub {
namespace {

using platform::Files;

// Whether some component of the text keeps a name once Windows has dropped
// its trailing dots and blanks.
bool KeepsAName(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = text.size();
    if (!winrules::TrimTrailingDotsAndBlanks(text.substr(start, end - start))
             .empty())
      return true;
    start = end + 1;
  }
  return false;
}

bool IsLink(std::uint32_t attributes) {
  return (attributes & platform::kAttrReparsePoint) != 0;
}

}  // namespace

void RemoveTempFolder(const std::string& given) {
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string path = winrules::WithoutSelfComponents(given, codePage);
  const std::string guard =
      winrules::UpperAscii(GetPlainWindowsFolder() + "\\Temp\\", codePage);
  if (winrules::UpperAscii(path, codePage).compare(0, guard.size(), guard) != 0)
    return;
  // Only a folder below Temp: "C:\WINDOWS\Temp\" itself (which a package
  // folder named by fewer than five characters becomes), or "...\Temp\ ",
  // which Windows trims to it, would take every other program's temporary
  // files with it.
  if (!KeepsAName(std::string_view(path).substr(guard.size()))) return;
  // A step to a parent or self ("..", or "... " as Windows trims it) passes
  // the prefix guard and leads out of Temp: C:\WINDOWS\Temp\..\System32.
  if (winrules::HasDotComponent(path)) return;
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

  const std::string slashed =
      winrules::IncludeTrailingSlash(folder, platform::Sys().AnsiCodePage());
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
