// The two directory steps of the folder walk of ExtractZipMember, returning
// Windows error codes to the walk.
// Callers: ExtractZipMember.
#pragma once

#include <string>

namespace unzip {

// The process's current directory; 0 or a Windows error code.
int ChangeDir(const std::string& path);
// One new directory whose parent exists; 0 or a Windows error code.
int MakeDir(const std::string& path);

}  // namespace unzip
