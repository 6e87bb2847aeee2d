// SetFileTimeFromDos: stamps an extracted file with the member's DOS time.
// Callers: ExtractZipMember.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace unzip {

// Sets the file's last-write time from a DOS date (high half) and time (low
// half) in local time; a date that does not convert leaves the time as is.
void SetFileTimeFromDos(platform::FileHandle file, std::uint32_t dosDateTime);

}  // namespace unzip
