// ChangeDir and MakeDir (see DirOps.h).
#include "unzip/DirOps.h"

#include "platform/Platform.h"
#include "unzip/UnzipState.h"

namespace unzip {

int ChangeDir(const std::string& path) {
  // The code is only returned, without NoteError, so the caller alone learns of a failed change.
  return static_cast<int>(platform::Files().ChangeDirectory(path));
}

int MakeDir(const std::string& path) {
  // Unlike in ChangeDir, the result passes through NoteError before it is returned.
  return static_cast<int>(NoteError(platform::Files().MakeDirectory(path)));
}

}  // namespace unzip
