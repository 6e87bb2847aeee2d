// FindFirstFileA's matching of a name against a pattern of '*' and '?'.
// Callers: the simulated and the Linux file systems' FindFirst.
#pragma once

#include <string>

#include "winrules/CodePage.h"

namespace winrules {

// Case-insensitive (ASCII), with the DOS rules Win32 applies: "*.*" matches
// names without a dot, "*." matches only those, a '?' before a dot or at the
// end also matches nothing. Pattern and name are read by character in the
// code page: '?' takes a double-byte character whole.
bool MatchesWildcard(const std::string& pattern, const std::string& name,
                     const CodePage& codePage);

}  // namespace winrules
