// Unpacks every member of a package into one folder: the install
// procedure's first step, which puts "setup.pkg" into the install folder's
// "Package\" subfolder.
//
// Callers: the setup program's install procedure (src/setup), the package
// tool's extract command.
#pragma once

#include <string>

#include "pak/PackageProgress.h"
#include "pak/PakError.h"

namespace pak {

// Opens the package (a package that can't be opened, or a device that
// fails while the structure is read, is returned at once, and nothing else
// is done), clears the target folder (RemoveFolderTree, with its guards)
// and creates it afresh, then writes each member to the target folder plus
// its name, '/' read as '\' and "." components dropped.
// Members whose names would leave the target folder ("..", a drive, a
// leading '\') are skipped; any failure of one member skips it without a
// message (the log names it) and makes *complete false, as does a target
// folder that could not be cleared or made. The package is only read, and
// closed at the end.
// Progress: the maximum is the number of entries, the position is each
// member's index before it is written; with no entries progress is not
// touched.
TPakError ExtractPackage(const std::string& packageFile,
                         const std::string& targetFolder,
                         IPackageProgress& progress, bool* complete);

}  // namespace pak
