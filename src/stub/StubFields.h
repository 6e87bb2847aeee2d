// The three configuration fields of the stub's image: where the appended
// archive starts, which program to start after extraction, and (for the
// "123" mode) where to extract.
//
// Callers: CarvePayload, DefaultMode, ExtractToFolderMode; tests replace the
// values with OverrideStubFields.
#pragma once

#include <string>

namespace stub {

struct TStubFields {
  std::string archivePosition;  // six decimal digits
  std::string setupProgram;     // 128 characters with the "|" and "*" marks
  std::string installFolder;    // 128 characters, blank for none
};

// Each is the field's characters up to its width or its first NUL.
std::string ArchivePositionField();
std::string SetupProgramField();
std::string InstallFolderField();

// Makes the three accessors return the given texts instead of the image's
// until called again with nullptr. The texts are copied.
void OverrideStubFields(const TStubFields* fields);

}  // namespace stub
