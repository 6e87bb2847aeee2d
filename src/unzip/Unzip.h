// The extraction driver: what the stub calls to unpack its archive, and the
// per-member extraction it is built from.
// Callers: the stub's extracting modes, the host extractor tool, tests, fuzz
// targets and benchmarks. Not re-entrant: the extraction state is
// process-wide (UnzipState.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "unzip/UnzipResult.h"

namespace unzip {

// Destination paths live in 260-character buffers: 259 characters and a NUL.
constexpr std::size_t kMaxDestinationPath = 259;

// What the central directory records of a member beside its name: the CRC
// and the sizes, which a local header with flag bit 3 may leave as zeros
// (APPNOTE 4.4.4).
struct TCentralEntry {
  std::uint32_t Crc32 = 0;
  std::int32_t CompressedSize = 0;
  std::int32_t UncompressedSize = 0;
};

// Extracts the member whose local header starts at localHeaderOffset into
// destinationPath (a file, or a folder when attributes has 0x10 or the path
// ends in '\'). abortKey is the virtual-key code that aborts (0: none).
// Method, flags, sizes and CRC come from the local header; central fills
// in what a member whose sizes follow its data leaves out there.
TUnzipResult ExtractZipMember(const std::string& archivePath,
                              const std::string& destinationPath,
                              std::uint16_t attributes, std::uint16_t abortKey,
                              std::int32_t localHeaderOffset,
                              const TCentralEntry& central);
// The same from an archive the caller keeps open across members (see
// OpenZipArchive) and closes; kInvalidFile gives kUnzipReadError, as an
// archive that can't be opened does above.
TUnzipResult ExtractZipMember(platform::FileHandle archive,
                              const std::string& destinationPath,
                              std::uint16_t attributes, std::uint16_t abortKey,
                              std::int32_t localHeaderOffset,
                              const TCentralEntry& central);
// Opens the archive for reading by ExtractZipMember as above; kInvalidFile
// when it can't be opened.
platform::FileHandle OpenZipArchive(const std::string& archivePath);

// How an extraction ended, for the caller's last word to the user; when
// members failed for several reasons the first kind listed here counts.
enum class TArchiveOutcome {
  kAbortedByUser,  // Escape was pressed
  kDamaged,        // the archive is missing, unreadable or damaged, or holds
                   // a member that can't be decoded or a name that leaves
                   // the destination
  kNotWritten,     // a member's file or folder could not be made
  kComplete,       // every member is in place
};

// Extracts every member of the archive into destinationFolder (with or
// without its trailing '\'), writing the progress into ProgressLabel and
// reporting every problem in a message box captioned "Installer".
TArchiveOutcome ExtractZipArchive(const std::string& archivePath,
                                  const std::string& destinationFolder);

// A message box with no owner, captioned "Installer"; returns the button.
int ShowInstallerMessage(const std::string& text, std::uint32_t type);

}  // namespace unzip
