// Makes a packed installer from a bare stub image and a ZIP archive: the
// archive is appended and the stub's three text fields, found by their
// default contents, are overwritten in place.
//
// Callers: sfxpack's main and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxpack {

using TBytes = std::vector<std::uint8_t>;

struct TPackRequest {
  TBytes stub;
  TBytes archive;
  std::string program = "SETUP.EXE";  // the program field
  std::string folder;                 // the install-folder field; blank: none
};

// The packed image. Throws EPackError when the stub is 999,999 bytes or
// more, when a text is wider than its field, or when a field's default
// content (with its closing NUL) is not found exactly once in the stub.
TBytes PackStub(const TPackRequest& request);

// The offset of the only occurrence of pattern in image; throws EPackError
// naming the field when there is none or more than one.
std::size_t FindFieldOnce(const TBytes& image, const std::string& pattern,
                          const std::string& fieldName);

// The position field's six digits for a stub of the given size.
std::string ArchivePositionText(std::uint64_t stubSize);

// Reads the position field back out of a packed image (by the offset where
// PackStub found it) and checks that the archive follows the stub there.
void CheckArchivePlacement(const TBytes& packed, std::size_t positionOffset,
                           const TBytes& archive);

}  // namespace sfxpack
