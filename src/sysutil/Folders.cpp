// File and folder tests and folder creation; see Folders.h.
#include "sysutil/Folders.h"

#include "sysutil/InstallLog.h"

#include "platform/Platform.h"
#include "winrules/PathText.h"

namespace sysutil {

bool FolderExists(const std::string& path) {
  const std::uint32_t attributes = platform::Files().GetAttributes(path);
  return attributes != platform::kInvalidAttributes &&
         (attributes & platform::kAttrDirectory) != 0;
}

bool FileExists(const std::string& path) {
  const std::uint32_t attributes = platform::Files().GetAttributes(path);
  return attributes != platform::kInvalidAttributes &&
         (attributes & platform::kAttrDirectory) == 0;
}

void ForceFolders(const std::string& path) {
  // '/' is refused too, so that only backslash-separated paths are created.
  // Read by character: '|' may be the second byte of a double-byte one.
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  if (codePage.FindFirstOf(path, "*<>\"|/?") != std::string::npos) return;
  if (path.empty()) return;
  const std::string folder = winrules::ExcludeTrailingSlash(path, codePage);
  // Shorter than 3 is a bare drive ("C:") or a lone name part of a share.
  if (folder.size() < 3 || FolderExists(folder)) return;
  const std::string parent = winrules::ExtractFolderPart(folder, codePage);
  // Each step must shorten the path: one ending in ':' ("C:\x:") is its own
  // parent and would otherwise recurse without end.
  if (parent.size() < path.size()) ForceFolders(parent);
  const platform::WinError error = platform::Files().MakeDirectory(folder);
  if (error != platform::kErrSuccess && error != platform::kErrAlreadyExists)
    LogError("could not make the folder " + folder, error);
}

std::string GetProgramFolder() {
  return winrules::ExtractFolderPart(platform::Sys().ModuleFileName(),
                                     platform::Sys().AnsiCodePage());
}

std::int32_t GetFileSizeByName(const std::string& name) {
  platform::FindHandle handle = platform::kInvalidFind;
  platform::FindData data;
  if (platform::Files().FindFirst(name, &handle, &data) !=
      platform::kErrSuccess) {
    return 0;
  }
  platform::Files().FindClose(handle);
  if ((data.attributes & platform::kAttrDirectory) != 0) return 0;
  // Sizes of 2 GiB and more don't fit; the low 32 bits are taken as signed.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(data.size));
}

}  // namespace sysutil
