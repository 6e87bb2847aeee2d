// What sfxbuild tells after writing an installer: each package member with
// its size and where the placement rules put it, the archive's files and
// its compressed size, the installer's make-up and the read-back's result.
//
// Caller: sfxbuild's main.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "InstallerBuild.h"
#include "InstallerFolder.h"
#include "MemberCheck.h"
#include "ReadBack.h"

namespace sfxbuild {

void PrintSummary(std::ostream& out, const std::string& installer,
                  const TInstallerFolder& folder,
                  const std::vector<TMemberPlacement>& placements,
                  const TBuiltInstaller& built, std::size_t signatureBytes,
                  const TReadBack& readBack);

}  // namespace sfxbuild
