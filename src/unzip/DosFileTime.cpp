// SetFileTimeFromDos (see DosFileTime.h). The DOS date packs year-1980 in
// bits 9-15, month in 5-8 and day in 0-4; the time hours in 11-15, minutes in
// 5-10 and seconds/2 in 0-4 (APPNOTE 4.4.6). DOS times are local times.
#include "unzip/DosFileTime.h"

namespace unzip {

void SetFileTimeFromDos(platform::FileHandle file, std::uint32_t dosDateTime) {
  const std::uint32_t date = dosDateTime >> 16;
  const std::uint32_t time = dosDateTime & 0xFFFF;
  platform::SystemTime local;
  local.year = static_cast<int>((date >> 9) + 1980);
  local.month = static_cast<int>((date >> 5) & 15);
  local.day = static_cast<int>(date & 31);
  local.hour = static_cast<int>(time >> 11);
  local.minute = static_cast<int>((time >> 5) & 63);
  local.second = static_cast<int>((time & 31) * 2);
  platform::FileTime utc = 0;
  if (!platform::Sys().LocalSystemTimeToFileTime(local, &utc)) return;
  platform::Files().SetLastWriteTime(file, utc);
}

}  // namespace unzip
