// FindFirstFileA's matching of a name against a pattern of '*' and '?'.
// Callers: the simulated and the Linux file systems' FindFirst.
#pragma once

#include <string>

namespace winrules {

// Case-insensitive (ASCII), with the DOS rules Win32 applies: "*.*" matches
// names without a dot, "*." matches only those, a '?' before a dot or at the
// end also matches nothing.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

}  // namespace winrules
