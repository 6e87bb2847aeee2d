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

struct TPacked {
  TBytes image;  // the stub, patched, with the archive
  // Where the archive position, program and install-folder fields are.
  std::size_t positionOffset = 0;
  std::size_t programOffset = 0;
  std::size_t folderOffset = 0;
};

// The packed image. Throws EPackError when the stub is 999,999 bytes or
// more, when a text is wider than its field, or when a field's default
// content (with its closing NUL) is not found exactly once in the stub.
TPacked PackStub(const TPackRequest& request);

// The position field's six digits for a stub of the given size.
std::string ArchivePositionText(std::uint64_t stubSize);

// Reads the position field back out of a packed image (at the offset where
// PackStub wrote it) and checks that the archive follows the stub there.
void CheckArchivePlacement(const TBytes& packed, std::size_t positionOffset,
                           const TBytes& archive);

}  // namespace sfxpack
