// Gathers the files that go into a new package, with their member names and
// sizes, before anything is written.
//
// Caller: the package tool's create command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pkgtool {

struct PackageMember {
  std::string name;    // as stored in the directory
  std::string source;  // the file its bytes come from
  std::uint64_t size = 0;
};

// Whether gathering refuses names that Windows cannot create, or leaves
// that to a caller that reports every such name (sfxbuild's member check).
enum class NameCheck { kRefuseUncreatable, kCallerChecks };

// Each file becomes a member named by its file name (the text after its last
// '\' or '/'), in the order given.
std::vector<PackageMember> MembersFromFiles(
    const std::vector<std::string>& files, unsigned codePage);

// Every file below the folder becomes a member named by its path relative to
// the folder, folders separated by '\' (the separator the package's reader
// turns into folders on every system). Entries are taken sorted by name
// (byte order), a folder's files and subfolders interleaved, depth first.
// Folder links are not entered (they may loop); empty folders have no
// representation in a package and are left out. A file or folder name that
// holds '\' is refused (ToolError): it would read as a folder separator.
std::vector<PackageMember> MembersFromTree(
    const std::string& folder, unsigned codePage,
    NameCheck check = NameCheck::kRefuseUncreatable);

// Both raise ToolError, naming the file, for a file or folder name that the
// code page (HostNames.h) cannot represent, and with kRefuseUncreatable for
// one that Windows cannot create (winrules::UncreatableNameReason, judged on
// the host's name, before a double-byte code page could put a '\' into a
// character's second byte); member names are stored in that code page.

}  // namespace pkgtool
