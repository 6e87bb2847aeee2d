// Member gathering for the create command (PackageMembers.h).
#include "pkgtool/PackageMembers.h"

#include <algorithm>
#include <string>

#include "pak/PakFileStream.h"
#include "pkgtool/HostNames.h"
#include "pkgtool/ToolError.h"
#include "platform/Platform.h"
#include "sysutil/Folders.h"
#include "winrules/PathText.h"
#include "winrules/WindowsNames.h"

namespace pkgtool {
namespace {

// Raises the open failure of a file that can't be opened.
std::uint64_t FileSizeOf(const std::string& path) {
  pak::TFileStream file;
  RaiseFailure(file.Open(path, platform::Disposition::kOpenExisting,
                         platform::kAccessRead));
  std::uint64_t size = 0;
  RaiseFailure(file.Size(&size));
  return size;
}

// One name of a member's path, checked and in the code page; source is the
// file or folder it comes from, for the message.
std::string MemberNamePart(const std::string& hostName, unsigned codePage,
                           NameCheck check, const std::string& source) {
  const std::string reason =
      check == NameCheck::kRefuseUncreatable
          ? winrules::UncreatableNameReason(hostName, winrules::CodePage())
          : std::string();
  if (!reason.empty())
    throw ToolError("\"" + source + "\": the name " + reason +
                    "; Windows cannot create it.");
  std::string encoded;
  if (!EncodeHostName(hostName, codePage, &encoded))
    throw ToolError("\"" + source +
                    "\": the name has characters that code page " +
                    std::to_string(codePage) + " cannot represent.");
  return encoded;
}

std::vector<platform::FindData> SortedEntries(const std::string& folder) {
  std::vector<platform::FindData> entries;
  platform::FindHandle handle = platform::kInvalidFind;
  platform::FindData data;
  platform::WinError error =
      platform::Files().FindFirst(folder + "\\*.*", &handle, &data);
  if (error != platform::kErrSuccess) {
    if (error == platform::kErrFileNotFound) return entries;  // empty
    throw ToolError("Cannot list folder \"" + folder + "\". Windows error " +
                    std::to_string(error) + ".");
  }
  do {
    if (data.name != "." && data.name != "..") entries.push_back(data);
    error = platform::Files().FindNext(handle, &data);
  } while (error == platform::kErrSuccess);
  platform::Files().FindClose(handle);
  if (error != platform::kErrNoMoreFiles)
    throw ToolError("Cannot list folder \"" + folder + "\". Windows error " +
                    std::to_string(error) + ".");
  std::sort(entries.begin(), entries.end(),
            [](const platform::FindData& a, const platform::FindData& b) {
              return a.name < b.name;
            });
  return entries;
}

void CollectTree(const std::string& folder, const std::string& prefix,
                 unsigned codePage, NameCheck check,
                 std::vector<PackageMember>& members) {
  for (const platform::FindData& entry : SortedEntries(folder)) {
    const std::string path = folder + "\\" + entry.name;
    // A member name separates its folders with '\', so a Linux name that
    // holds one would come out of the package as folders.
    if (entry.name.find('\\') != std::string::npos)
      throw ToolError("\"" + path +
                      "\": the name holds '\\', which separates folders in "
                      "a package.");
    const bool isFolder = (entry.attributes & platform::kAttrDirectory) != 0;
    // Folder links are skipped before their names are judged.
    if (isFolder && (entry.attributes & platform::kAttrReparsePoint) != 0)
      continue;
    const std::string name =
        prefix + MemberNamePart(entry.name, codePage, check, path);
    if (isFolder)
      CollectTree(path, name + "\\", codePage, check, members);
    else
      members.push_back({name, path, entry.size});
  }
}

}  // namespace

std::vector<PackageMember> MembersFromFiles(
    const std::vector<std::string>& files, unsigned codePage) {
  std::vector<PackageMember> members;
  for (const std::string& file : files) {
    std::string name = file;
    std::replace(name.begin(), name.end(), '/', '\\');
    // Host names are UTF-8, where no byte of a longer character is a '\'.
    members.push_back(
        {MemberNamePart(winrules::ExtractNamePart(name, winrules::CodePage()),
                        codePage, NameCheck::kRefuseUncreatable, file),
         file, FileSizeOf(file)});
  }
  return members;
}

std::vector<PackageMember> MembersFromTree(const std::string& folder,
                                           unsigned codePage, NameCheck check) {
  const std::string root =
      winrules::ExcludeTrailingSlash(folder, winrules::CodePage());
  if (!sysutil::FolderExists(root))
    throw ToolError("\"" + folder + "\" is not a folder.");
  std::vector<PackageMember> members;
  CollectTree(root, "", codePage, check, members);
  return members;
}

}  // namespace pkgtool
