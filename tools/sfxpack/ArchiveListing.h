// Lists a ZIP file with the stub's own directory reader, so that sfxpack
// only ships archives that the stub will be able to walk.
//
// Callers: sfxpack's main. Needs the platform instance installed (posix).
#pragma once

#include <string>
#include <vector>

namespace sfxpack {

// The member names (with '\' separators) of the archive file; throws
// EPackError when the reader can't list it or lists fewer members than the
// end record states.
std::vector<std::string> ListWithEngine(const std::string& archivePath);

}  // namespace sfxpack
