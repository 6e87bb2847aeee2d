// Translations between the platform layer's Windows conventions and Linux:
// path separators, errno to Windows error codes, FILETIME to timespec. Used
// by the files of the posix backend only.
#pragma once

#include <ctime>
#include <string>

#include "platform/Platform.h"

namespace platform::posix {

// "C:\dir\file" style separators become '/'; nothing else changes.
std::string ToNativePath(const std::string& path);
// '/' becomes '\' for paths the layer hands back.
std::string FromNativePath(const std::string& path);

// The Windows code for an errno left by a call on `path` (empty when the
// call took no path). ENOENT is kErrPathNotFound when the path's folder is
// itself missing, as CreateFile and friends tell the two apart.
WinError ErrorFromErrno(int error, const std::string& nativePath = "");

FileTime FileTimeFromTimespec(const timespec& time);
timespec TimespecFromFileTime(FileTime time);

}  // namespace platform::posix
