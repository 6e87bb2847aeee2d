// Makes the installer's bytes from a checked folder: setup.pkg from the
// package members, the payload ZIP, and the stub with its fields written.
// The same folder and stub give the same bytes: members in a fixed order
// (the package's by name, the archive's by upper-cased name, as the shipped
// installer lists them), one fixed time on every archive member, no field
// taken from the machine or the clock.
//
// Caller: sfxbuild's main, after the checks passed.
#pragma once

#include <string>
#include <vector>

#include "Deflaters.h"
#include "InstallerFolder.h"
#include "StubPatcher.h"

namespace sfxbuild {

struct TBuiltInstaller {
  sfxpack::TPacked packed;            // the installer image and its fields
  std::vector<TPayloadFile> payload;  // archive order, setup.pkg included
  std::size_t stubSize = 0;
  std::size_t archiveSize = 0;
  sfxpack::TDeflater deflater = sfxpack::TDeflater::kZopfli;
};

// workFolder is an empty folder of the run; setup.pkg is written there. The
// archive's members are deflated by deflater. Throws (pkgtool::ToolError,
// sfxpack::EPackError) naming the file that failed.
TBuiltInstaller BuildInstaller(const TInstallerFolder& folder,
                               const sfxpack::TBytes& stub,
                               const std::string& workFolder,
                               sfxpack::TDeflater deflater);

}  // namespace sfxbuild
