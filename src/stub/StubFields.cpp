// The configuration fields as stored in the image; see StubFields.h.
//
// Each field is one NUL-terminated array in the constant data, holding its
// default content until the packaging tool overwrites it in place. The
// arrays are read only through volatile pointers, so the compiler can
// neither fold their contents into code nor keep a second copy of them;
// sfxpack refuses an image in which a default is not found exactly once.
#include "stub/StubFields.h"

#include <memory>

#include "stub/FieldLayout.h"

namespace stub {

extern const char kArchivePositionImage[];
extern const char kSetupProgramImage[];
extern const char kInstallFolderImage[];

// "SETUP.EXE" and 119 blanks.
const char kSetupProgramImage[] =
    "SETUP.EXE"
    "                                                  "
    "                                                  "
    "                   ";
// "INSTALL" and 121 zeros.
const char kInstallFolderImage[] =
    "INSTALL"
    "00000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000"
    "000000000000000000000";
const char kArchivePositionImage[] = "489985";

static_assert(sizeof(kArchivePositionImage) == kArchivePositionWidth + 1);
static_assert(sizeof(kSetupProgramImage) == kSetupProgramWidth + 1);
static_assert(sizeof(kInstallFolderImage) == kInstallFolderWidth + 1);

namespace {

std::unique_ptr<TStubFields>& Override() {
  static std::unique_ptr<TStubFields> fields;
  return fields;
}

}  // namespace

std::string ReadFieldText(const volatile char* field, std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width && field[i] != '\0'; ++i) {
    text += field[i];
  }
  return text;
}

std::string ArchivePositionField() {
  if (Override()) return Override()->archivePosition;
  return ReadFieldText(kArchivePositionImage, kArchivePositionWidth);
}

std::string SetupProgramField() {
  if (Override()) return Override()->setupProgram;
  return ReadFieldText(kSetupProgramImage, kSetupProgramWidth);
}

std::string InstallFolderField() {
  if (Override()) return Override()->installFolder;
  return ReadFieldText(kInstallFolderImage, kInstallFolderWidth);
}

void OverrideStubFields(const TStubFields* fields) {
  if (fields) {
    Override() = std::make_unique<TStubFields>(*fields);
  } else {
    Override().reset();
  }
}

}  // namespace stub
