// Writes a new package file from gathered members, in the layout the setup
// program reads: the 86-byte header of a new package, the members back to
// back from offset 86 in directory order, the directory behind the last
// member.
//
// Caller: the package tool's create command.
#pragma once

#include <string>
#include <vector>

#include "pkgtool/PackageMembers.h"

namespace pkgtool {

// Refuses (ToolError, nothing written) more than 65,535 members, an empty
// name or one longer than 255 characters (so a NUL always ends a stored
// name), a name that the extraction would skip as leaving the target folder
// (a ".." folder, a drive, a leading '\'), and a package of 4 GiB or more.
// The package is written under a temporary name beside the output
// ("OUT.tmp") and renamed at the end, so the output name never holds a
// partial package; on failure the temporary file is deleted and ToolError
// raised.
void WritePackage(const std::string& output,
                  const std::vector<PackageMember>& members);

}  // namespace pkgtool
