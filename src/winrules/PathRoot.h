// Where a path starts, by Win32's reading of its first characters ('\' and
// '/' both separate), and a path made absolute against a current directory.
// Callers: the ZIP engine (its archive and destination), the package reader
// (member names must be relative), the simulated file system.
#pragma once

#include <string>
#include <string_view>

#include "winrules/CodePage.h"

namespace winrules {

enum class PathRoot {
  kRelative,       // "name", ".\name": below the current directory
  kDriveRelative,  // "C:name", "C:": below that drive's current directory
  kDriveAbsolute,  // "C:\name"
  kRootOfDrive,    // "\name": from the root of the current drive
  kNetworkShare,   // "\\server\share\name"
};

// Win32 takes any character before a ':' in second place as a drive; whether
// the drive exists is the file system's question.
PathRoot RootOf(std::string_view path);

// The path as Win32 resolves it against the current directory, without
// resolving dot components: absolute paths stay as they are, "C:name" is
// taken from C:'s current directory when that is the current drive (from
// its root otherwise), "\name" from the current drive's root, and a
// relative path (or none) from the current directory.
std::string MakeAbsolute(const std::string& path,
                         const std::string& currentDirectory,
                         const CodePage& codePage);

}  // namespace winrules
