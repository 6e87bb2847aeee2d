// Splitting 8-bit text into lines as Windows text files end them.
// Callers: the folder listing (sysutil), the setup script reader and the
// placement of the listed files (setup).
#pragma once

#include <string>
#include <vector>

namespace winrules {

// Lines end with CR LF, CR or LF; a final line break adds no empty line, so
// "" gives no line and "a\r\n\r\n" gives "a" and "".
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace winrules
