// Member gathering for the create command (PackageMembers.h).
#include "pkgtool/PackageMembers.h"

#include <algorithm>

#include "pak/PakFileStream.h"
#include "pkgtool/ToolError.h"
#include "platform/Platform.h"
#include "sysutil/Folders.h"
#include "winrules/PathText.h"

namespace pkgtool {
namespace {

// Raises EFOpenError for a file that can't be opened.
std::uint64_t FileSizeOf(const std::string& path) {
  pak::TFileStream file(path, platform::Disposition::kOpenExisting,
                        platform::kAccessRead);
  return file.Size();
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
                 std::vector<PackageMember>& members) {
  for (const platform::FindData& entry : SortedEntries(folder)) {
    const std::string path = folder + "\\" + entry.name;
    // A member name separates its folders with '\', so a Linux name that
    // holds one would come out of the package as folders.
    if (entry.name.find('\\') != std::string::npos)
      throw ToolError("\"" + path +
                      "\": the name holds '\\', which separates folders in "
                      "a package.");
    if ((entry.attributes & platform::kAttrDirectory) != 0) {
      if ((entry.attributes & platform::kAttrReparsePoint) == 0)
        CollectTree(path, prefix + entry.name + "\\", members);
      continue;
    }
    members.push_back({prefix + entry.name, path, entry.size});
  }
}

}  // namespace

std::vector<PackageMember> MembersFromFiles(
    const std::vector<std::string>& files) {
  std::vector<PackageMember> members;
  for (const std::string& file : files) {
    std::string name = file;
    std::replace(name.begin(), name.end(), '/', '\\');
    members.push_back(
        {winrules::ExtractNamePart(name), file, FileSizeOf(file)});
  }
  return members;
}

std::vector<PackageMember> MembersFromTree(const std::string& folder) {
  const std::string root = winrules::ExcludeTrailingSlash(folder);
  if (!sysutil::FolderExists(root))
    throw ToolError("\"" + folder + "\" is not a folder.");
  std::vector<PackageMember> members;
  CollectTree(root, "", members);
  return members;
}

}  // namespace pkgtool
