// Reads a small 8-bit text file through the platform layer as a list of
// lines. Used by the registry script reader.
#pragma once

#include <string>
#include <vector>

namespace setup {

// Lines as winrules::SplitLines cuts them (CR LF, CR or LF). False when the
// file cannot be opened or read.
bool ReadTextLines(const std::string& path, std::vector<std::string>* lines);

}  // namespace setup
