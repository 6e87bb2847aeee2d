// Path keys of the journal (see JournalPaths.h).
#include "platform/journal/JournalPaths.h"

#include "winrules/PathRoot.h"
#include "winrules/PathText.h"

namespace platform::journal {

std::string AbsolutePath(FileSystem& files, const std::string& path,
                         const winrules::CodePage& codePage) {
  const std::string full =
      winrules::MakeAbsolute(path, files.CurrentDirectory(), codePage);
  const std::string unslashed = winrules::ExcludeTrailingSlash(full, codePage);
  // "C:" alone would name the drive's current directory.
  return codePage.EndsWith(unslashed, ':') ? full : unslashed;
}

std::string PathKey(const std::string& absolutePath,
                    const winrules::CodePage& codePage) {
  return winrules::UpperAscii(absolutePath, codePage);
}

bool IsAtOrBelow(const std::string& key, const std::string& folderKey,
                 const winrules::CodePage& codePage) {
  if (key == folderKey) return true;
  const std::string prefix =
      winrules::IncludeTrailingSlash(folderKey, codePage);
  // Both keys begin on the same character boundaries, so a byte prefix
  // ending in '\' ends on a real separator.
  return key.compare(0, prefix.size(), prefix) == 0;
}

std::string ExistingName(FileSystem& files, const std::string& absolutePath,
                         const winrules::CodePage& codePage) {
  FindHandle find = kInvalidFind;
  FindData found;
  if (files.FindFirst(absolutePath, &find, &found) != kErrSuccess)
    return absolutePath;
  files.FindClose(find);
  const std::string name = winrules::ExtractNamePart(absolutePath, codePage);
  // Only a different case of the same name: a short 8.3 alias or a
  // trimmed name keeps its spelling.
  if (winrules::UpperAscii(found.name, codePage) !=
      winrules::UpperAscii(name, codePage))
    return absolutePath;
  return winrules::ExtractFolderPart(absolutePath, codePage) + found.name;
}

}  // namespace platform::journal
