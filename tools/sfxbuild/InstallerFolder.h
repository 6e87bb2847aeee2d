// Reads an installer folder: the files the stub extracts beside the setup
// program, found at the folder's top, and the application's files below its
// "package" folder, which become the members of setup.pkg. Reports what is
// missing or out of place; nothing is written.
//
//   FOLDER/setup.exe     the setup program (a Windows program)
//   FOLDER/setup.ini     the registry script
//   FOLDER/ReadMe.rtf    opened from the setup window
//   FOLDER/eula.rtf      shipped beside the setup program
//   FOLDER/Version.txt   shipped beside the setup program
//   FOLDER/package/...   the application's files, named for the placement
//                        rules
//
// Caller: sfxbuild's main.
#pragma once

#include <string>
#include <vector>

#include "Findings.h"
#include "StubPatcher.h"
#include "pkgtool/PackageMembers.h"

namespace sfxbuild {

struct TPayloadFile {
  std::string name;     // as found in the folder, the member name in the ZIP
  std::string display;  // FOLDER/name, for messages
  sfxpack::TBytes bytes;
};

struct TInstallerFolder {
  std::string display;         // the folder as the user named it
  std::string packageDisplay;  // FOLDER/package
  // The payload files found, setup.pkg not among them.
  std::vector<TPayloadFile> payload;
  std::vector<pkgtool::PackageMember> members;
};

// Every expected payload file present (matched without regard to ASCII
// case, as Windows matches names), setup.exe a Windows program, setup.ini
// read by the script check, the package folder present and listable; other
// files at the top are reported as not shipped.
TInstallerFolder ReadInstallerFolder(const std::string& folder,
                                     TFindings& findings);

// The name the package is shipped under, beside the setup program.
std::string PackageFileName();

}  // namespace sfxbuild
