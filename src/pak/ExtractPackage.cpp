// ExtractPackage (ExtractPackage.h).
#include "pak/ExtractPackage.h"

#include "pak/MemberPath.h"
#include "pak/Pak.h"
#include "platform/Platform.h"
#include "sysutil/FolderTree.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
#include "winrules/PathText.h"

namespace pak {

TPakError ExtractPackage(const std::string& packageFile,
                         const std::string& targetFolder,
                         IPackageProgress& progress, bool* complete) {
  TvokPak package;
  if (TPakError error = package.Open(packageFile)) return error;
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();

  // Files left from before would be taken for members.
  const std::string folder =
      winrules::IncludeTrailingSlash(targetFolder, codePage);
  *complete =
      !sysutil::FolderExists(folder) || sysutil::RemoveFolderTree(folder);
  if (!sysutil::FolderExists(folder)) sysutil::ForceFolders(folder);
  *complete = *complete && sysutil::FolderExists(folder);

  const TvokPakDirectory& directory = package.Directory();
  const std::uint32_t count = directory.Count();
  if (count == 0) return TPakError();

  progress.SetMaximum(static_cast<int>(count));
  for (std::uint32_t i = 0; i < count; ++i) {
    progress.SetPosition(static_cast<int>(i));
    progress.Repaint();
    const TvokPakDirectoryItem& item = directory.Items(i);
    const std::string relative = MemberRelativePath(item.GetName(), codePage);
    if (!IsSafeMemberPath(relative)) {
      sysutil::Log("skipped the member \"" + item.GetName() +
                   "\": its name leaves the folder");
      continue;
    }
    const std::string target = folder + relative;
    const std::string memberFolder =
        winrules::ExtractFolderPart(target, codePage);
    if (!sysutil::FolderExists(memberFolder))
      sysutil::ForceFolders(memberFolder);
    if (TPakError error = package.ExtractItem(i, target)) {
      // One member's failure (target not creatable, package cut short, disk
      // full) skips that member.
      sysutil::Log("could not unpack the member \"" + item.GetName() +
                   "\" into " + target + ": " + error.Message());
      *complete = false;
      continue;
    }
    sysutil::Log("unpacked " + target + " (" + std::to_string(item.GetSize()) +
                 " bytes)");
  }
  return TPakError();
}

}  // namespace pak
