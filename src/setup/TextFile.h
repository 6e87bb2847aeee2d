// Reads a small 8-bit text file through the platform layer as a list of
// lines. Used by the registry script reader.
#pragma once

#include <string>
#include <vector>

namespace setup {

// Lines end with CR LF, CR or LF; a final line break adds no empty line.
// False when the file cannot be opened or read.
bool ReadTextLines(const std::string& path, std::vector<std::string>* lines);

// The splitting alone, for text already in memory.
std::vector<std::string> SplitTextLines(const std::string& text);

}  // namespace setup
