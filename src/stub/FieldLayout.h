// Widths and default contents of the three text fields inside the stub's
// image. The stub reads the fields (StubFields.cpp); the packaging tool finds
// them by their default contents and overwrites them in place.
//
// Callers: StubFields.cpp, tools/sfxpack, tests/stub.
//
// Each default is written once, here, and built into its field's array at
// compile time: a string literal of a whole default anywhere else would put
// a second copy of it into the image, and the packaging tool must find each
// field exactly once.
#pragma once

#include <cstddef>
#include <string>

namespace stub {

constexpr std::size_t kArchivePositionWidth = 6;
constexpr std::size_t kSetupProgramWidth = 128;
constexpr std::size_t kInstallFolderWidth = 128;

// The image size plus one must fit the six decimal digits.
constexpr long kLargestArchivePosition = 999999;

// A field's bytes as the image holds them: its text, then a NUL.
template <std::size_t Width>
struct TFieldImage {
  char text[Width + 1] = {};
};

// The archive position field before packaging: a number of six digits.
constexpr long kDefaultArchivePosition = 489985;
static_assert(kDefaultArchivePosition >= 100000 &&
                  kDefaultArchivePosition <= kLargestArchivePosition,
              "the default fills all six digits");

constexpr TFieldImage<kArchivePositionWidth> DefaultArchivePositionImage() {
  TFieldImage<kArchivePositionWidth> field;
  long value = kDefaultArchivePosition;
  for (std::size_t i = kArchivePositionWidth; i > 0; --i, value /= 10)
    field.text[i - 1] = static_cast<char>('0' + value % 10);
  return field;
}

// A start followed by a fill character up to the field's width.
template <std::size_t Width>
constexpr TFieldImage<Width> FilledFieldImage(const char* start, char fill) {
  TFieldImage<Width> field;
  std::size_t i = 0;
  for (; start[i] != '\0'; ++i) field.text[i] = start[i];
  for (; i < Width; ++i) field.text[i] = fill;
  return field;
}

// "SETUP.EXE" and blanks; "INSTALL" and zeros.
constexpr TFieldImage<kSetupProgramWidth> DefaultSetupProgramImage() {
  return FilledFieldImage<kSetupProgramWidth>("SETUP.EXE", ' ');
}
constexpr TFieldImage<kInstallFolderWidth> DefaultInstallFolderImage() {
  return FilledFieldImage<kInstallFolderWidth>("INSTALL", '0');
}

inline std::string DefaultArchivePositionText() {
  return DefaultArchivePositionImage().text;
}
inline std::string DefaultSetupProgramText() {
  return DefaultSetupProgramImage().text;
}
inline std::string DefaultInstallFolderText() {
  return DefaultInstallFolderImage().text;
}

}  // namespace stub
