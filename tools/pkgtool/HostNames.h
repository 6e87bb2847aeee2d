// Turns the host's file names into member names in the ANSI code page of
// the Windows machines that run the installer (packages store names as
// 8-bit ANSI text). The host's names are UTF-8 on Linux and the system's
// ANSI code page on Windows. One of HostNamesPosix.cpp and
// win32/HostNamesWin32.cpp is compiled in.
//
// Caller: the package tool's member gathering (PackageMembers.cpp).
#pragma once

#include <string>

namespace pkgtool {

// The code page that member names are stored in unless told otherwise:
// Windows-1252, the Western ANSI code page.
constexpr unsigned kDefaultCodePage = 1252;

// False when this host can't convert into the code page.
bool IsKnownCodePage(unsigned codePage);

// The name in the code page; false when the name is not valid text on the
// host or holds a character the code page cannot represent.
bool EncodeHostName(const std::string& hostName, unsigned codePage,
                    std::string* encoded);

}  // namespace pkgtool
