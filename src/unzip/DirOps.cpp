// ChangeDir and MakeDir (see FileOps.h): the two directory steps of the
// folder walk, returning Windows error codes to the walk.
#include "unzip/FileOps.h"

namespace unzip {

int ChangeDir(const std::string& path) {
  return static_cast<int>(platform::Files().ChangeDirectory(path));
}

int MakeDir(const std::string& path) {
  return static_cast<int>(platform::Files().MakeDirectory(path));
}

}  // namespace unzip
