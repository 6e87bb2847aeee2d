// The simulated file system's reading of a path: drive and names against a
// current directory, and the characters a name may not hold. Pure string
// code on Windows' rules (src/winrules), used by SimFiles.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "winrules/CodePage.h"

namespace sim {

// ERROR_BAD_NETPATH: the machine has no network, so every \\server path.
constexpr platform::WinError kErrBadNetPath = 53;

// The first 260 characters of a path: MAX_PATH with its NUL. Longer ANSI
// paths fail before any lookup.
constexpr std::size_t kMaxPath = 260;

struct SplitPath {
  std::vector<std::string> parts;  // "C:" then each name, case as given
  bool trailingSlash = false;      // the path ended in '\' or '/'
};

// Reads the path by character in codePage, so the second byte of a
// double-byte character is neither a separator nor a forbidden character.
// Resolves '/' and '\' separators, repeated separators, "." and "..",
// trailing dots and blanks of names, and drive-relative or relative paths
// against the current directory (drive then names). With lastMayBeWild the
// last name may hold '*' and '?' and keeps its trailing dots.
// Errors: kErrFilenameTooLong, kErrInvalidName, kErrBadNetPath,
// kErrPathNotFound (an empty path).
platform::WinError SplitWindowsPath(const std::string& path,
                                    const std::vector<std::string>& current,
                                    bool lastMayBeWild,
                                    const winrules::CodePage& codePage,
                                    SplitPath* out);

// Parts joined with '\'; a lone drive gets its '\'.
std::string JoinPath(const std::vector<std::string>& parts);

}  // namespace sim
