// Reads a written installer back the way the stub and the setup program do,
// with their own code: the fields out of the file, the archive copied out
// from the archive position to the end (stub CarvePayload), extracted by
// the stub's ZIP engine, the program field's name found among the files,
// and setup.pkg unpacked by the package reader (pak ExtractPackage). Every
// file must come out as it went in.
//
// Caller: sfxbuild's main, before the installer takes its final name.
#pragma once

#include <string>
#include <vector>

#include "InstallerBuild.h"
#include "common/RecordingPlatform.h"

namespace sfxbuild {

struct TReadBack {
  std::size_t files = 0;    // extracted from the archive
  std::size_t members = 0;  // unpacked from setup.pkg
};

// installer is the written file; workFolder an empty folder of the run.
// Needs machine installed as the platform; its boxes are the engine's
// messages. Throws sfxpack::EPackError saying what differs.
TReadBack ReadBackInstaller(const std::string& installer,
                            const TBuiltInstaller& built,
                            const std::vector<pkgtool::PackageMember>& members,
                            const std::string& workFolder,
                            const tools::TRecordingPlatform& machine);

}  // namespace sfxbuild
