// Whether a package member comes out of the extraction under its own name
// on Windows: the check that the packaging tools run on every member name
// before they store it. Apart from MemberPath so that the programs, which
// only extract, do not carry it.
//
// Callers: sfxbuild's member check; pkgtool's create may call it too.
#pragma once

#include <string>

#include "winrules/CodePage.h"

namespace pak {

// Why a member of this relative path would not be extracted under its own
// name on Windows, as a phrase that follows the name in a message, or ""
// when it would: the path leaves the target folder (IsSafeMemberPath), is
// longer than a directory entry holds (255 characters), or one of its
// '\'-separated components is a name that Windows cannot create
// (winrules::UncreatableNameReason). The path is read by character in the
// code page its names are stored in.
std::string MemberNameProblem(const std::string& relativePath,
                              const winrules::CodePage& codePage);

}  // namespace pak
