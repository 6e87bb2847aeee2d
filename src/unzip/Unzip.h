// The extraction driver: what the stub calls to unpack its archive, and the
// per-member extraction it is built from.
// Callers: the stub's extracting modes, the host extractor tool, tests, fuzz
// targets and benchmarks. Not re-entrant: the extraction state is
// process-wide (UnzipState.h).
#pragma once

#include <cstdint>
#include <string>

#include "unzip/UnzipResult.h"

namespace unzip {

// Destination paths live in 260-character buffers: 259 characters and a NUL.
constexpr std::size_t kMaxDestinationPath = 259;

// Extracts the member whose local header starts at localHeaderOffset into
// destinationPath (a file, or a folder when attributes has 0x10 or the path
// ends in '\'). abortKey is the virtual-key code that aborts (0: none).
TUnzipResult ExtractZipMember(const std::string& archivePath, const std::string& destinationPath,
                              std::uint16_t attributes, std::uint16_t abortKey,
                              std::int32_t localHeaderOffset);

// Extracts every member of the archive into destinationFolder (with or
// without its trailing '\'), writing the progress into ProgressLabel and
// reporting every problem in a message box captioned "Installer".
void ExtractZipArchive(const std::string& archivePath, const std::string& destinationFolder);

// A message box with no owner, captioned "Installer"; returns the button.
int ShowInstallerMessage(const std::string& text, std::uint32_t type);

}  // namespace unzip
