// Where each file of the unpacked package goes: the package hides the real
// extensions behind ones that end in '_' ("wveltane.ex_"); a file whose
// disguised extension has a rule is copied to the rule's folder below the
// install folder with the real extension. Called by the install procedure
// after the package is unpacked into its "Package\" folder.
#pragma once

#include <cstdint>
#include <string>

#include "setup/SetupWindow.h"

namespace setup {

struct TPlacementRule {
  const char* packedExtension;  // upper case, compared with UpperAscii
  const char* subfolder;        // below the install folder, slashed or ""
  const char* newExtension;     // written exactly so
};

// In the order they are tested; the extensions differ, so at most one
// matches.
extern const TPlacementRule PlacementRules[7];

// The target of one extracted file, or "" when no rule places it.
// installFolder is slashed.
std::string PlacementTarget(const std::string& extractedPath,
                            const std::string& installFolder);

// Copies every file of a ListFolder text (one full path per line, sorted)
// to its target, overwriting; subfolder lines and unmatched files are passed
// over. A copy that fails is passed over too, and makes the result false.
// The progress bar follows the lines; *placedBytes is the size of the
// files placed.
bool PlaceExtractedFiles(const std::string& listing,
                         const std::string& installFolder, TSetupWindow& window,
                         std::uint64_t* placedBytes);

}  // namespace setup
