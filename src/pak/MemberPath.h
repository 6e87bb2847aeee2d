// Turns a member name from a package directory into the path below the
// target folder that ExtractPackage writes, and decides whether that path
// stays inside the target folder.
//
// Callers: ExtractPackage, and the package tool, which refuses to store
// names that the extraction would skip.
#pragma once

#include <string>

#include "winrules/CodePage.h"

namespace pak {

// The member name with every '/' replaced by '\' and without its "."
// components (winrules::WithoutSelfComponents), read in the code page.
std::string MemberRelativePath(const std::string& memberName,
                               const winrules::CodePage& codePage);

// False for a relative path that would leave the target folder or name no
// file inside it: empty; starting with '\' (root of the drive, or a
// "\\server" share); holding ':' (a drive such as "C:x", or an NTFS
// stream); or with a component that Windows reads as the folder itself or a
// parent (winrules::IsDotComponent: ".", "..", ".. ", "...").
bool IsSafeMemberPath(const std::string& relativePath);

}  // namespace pak
