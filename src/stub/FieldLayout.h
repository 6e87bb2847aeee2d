// Widths and default contents of the three text fields inside the stub's
// image. The stub reads the fields (StubFields.cpp); the packaging tool finds
// them by their default contents and overwrites them in place.
//
// Callers: StubFields.cpp (widths only), tools/sfxpack, tests/stub.
//
// The default texts are built at run time on purpose: a literal here would
// put a second copy of a field's content into any image that uses it, and
// the packaging tool must find each field exactly once.
#pragma once

#include <cstddef>
#include <string>

namespace stub {

constexpr std::size_t kArchivePositionWidth = 6;
constexpr std::size_t kSetupProgramWidth = 128;
constexpr std::size_t kInstallFolderWidth = 128;

// The image size plus one must fit the six decimal digits.
constexpr long kLargestArchivePosition = 999999;

inline std::string DefaultArchivePositionText() {
  return std::to_string(489985);
}
inline std::string DefaultSetupProgramText() {
  std::string text = "SETUP.EXE";
  text.resize(kSetupProgramWidth, ' ');
  return text;
}
inline std::string DefaultInstallFolderText() {
  std::string text = "INSTALL";
  text.resize(kInstallFolderWidth, '0');
  return text;
}

}  // namespace stub
