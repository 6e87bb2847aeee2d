// Reads a small 8-bit text file through the platform layer as a list of
// lines. Used by the registry script reader.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace setup {

// Lines as winrules::SplitLines cuts them (CR LF, CR or LF): kErrSuccess, or
// the error that kept the file from being opened or read.
platform::WinError ReadTextLines(const std::string& path,
                                 std::vector<std::string>* lines);

}  // namespace setup
