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

extern const TFieldImage<kArchivePositionWidth> kArchivePositionImage;
extern const TFieldImage<kSetupProgramWidth> kSetupProgramImage;
extern const TFieldImage<kInstallFolderWidth> kInstallFolderImage;

// Built by the compiler into the constant data.
constexpr TFieldImage<kArchivePositionWidth> kArchivePositionImage =
    DefaultArchivePositionImage();
constexpr TFieldImage<kSetupProgramWidth> kSetupProgramImage =
    DefaultSetupProgramImage();
constexpr TFieldImage<kInstallFolderWidth> kInstallFolderImage =
    DefaultInstallFolderImage();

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
  return ReadFieldText(kArchivePositionImage.text, kArchivePositionWidth);
}

std::string SetupProgramField() {
  if (Override()) return Override()->setupProgram;
  return ReadFieldText(kSetupProgramImage.text, kSetupProgramWidth);
}

std::string InstallFolderField() {
  if (Override()) return Override()->installFolder;
  return ReadFieldText(kInstallFolderImage.text, kInstallFolderWidth);
}

void OverrideStubFields(const TStubFields* fields) {
  if (fields) {
    Override() = std::make_unique<TStubFields>(*fields);
  } else {
    Override().reset();
  }
}

}  // namespace stub
