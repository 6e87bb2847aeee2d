// The three configuration fields of the stub's image: where the appended
// archive starts, which program to start after extraction, and (for the
// "123" mode) where to extract.
//
// Callers: CarvePayload, DefaultMode, ExtractToFolderMode; tests, and
// sfxbuild when it reads a packed installer back as the stub would, replace
// the values with OverrideStubFields.
#pragma once

#include <cstddef>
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

// A field's value as the accessors read it from the image: its characters
// up to width or up to its first NUL. Also for fields read out of a packed
// installer file (sfxbuild's read-back).
std::string ReadFieldText(const volatile char* field, std::size_t width);

// Makes the three accessors return the given texts instead of the image's
// until called again with nullptr. The texts are copied.
void OverrideStubFields(const TStubFields* fields);

}  // namespace stub
