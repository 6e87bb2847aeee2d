// The small file-system steps of member extraction: splitting a path into
// components, walking the current directory, and stamping a file with a DOS
// time.
// Callers: ExtractZipMember.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace unzip {

// Splits a NUL-terminated path in place, strtok-style: a non-null text starts
// a new walk; null continues the last one (one process-wide continuation).
// Returns the next component, or null when the path is used up.
char* NextPathToken(char* text, char separator);

// Sets the file's last-write time from a DOS date (high half) and time (low
// half) in local time; a date that does not convert leaves the time as is.
void SetFileTimeFromDos(platform::FileHandle file, std::uint32_t dosDateTime);

// The process's current directory; 0 or a Windows error code.
int ChangeDir(const std::string& path);
// One new directory whose parent exists; 0 or a Windows error code.
int MakeDir(const std::string& path);

}  // namespace unzip
