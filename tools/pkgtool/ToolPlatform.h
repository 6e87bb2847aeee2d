// Installs the platform backend of the build the package tool runs on: the
// posix backend on the Linux host, the Win32 backend in a Windows build.
// One of ToolPlatformPosix.cpp and ToolPlatformWin32.cpp is compiled in.
//
// Caller: the package tool's main().
#pragma once

namespace pkgtool {

void InstallToolPlatform(int argc, const char* const* argv);

}  // namespace pkgtool
