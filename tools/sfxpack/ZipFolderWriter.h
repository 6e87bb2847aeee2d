// Builds a ZIP archive of a folder in memory: every file below it, its
// relative path as the member name with '/' separators, compressed with
// Deflate by the encoder the caller picks (Deflaters.h), stamped with its DOS time, made on an MS-DOS host with the DOS
// archive attribute. Single disk, no ZIP64, no comment.
//
// Callers: sfxpack's --from option, sfxbuild (InstallerBuild), the encoder
// benchmark and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Deflaters.h"

namespace sfxpack {

struct TZipInput {
  std::string name;  // with '/' separators
  std::vector<std::uint8_t> data;
  std::uint32_t dosDateTime = 0;  // date in the high 16 bits, time in the low
};

// The archive of the given members, in their order, each deflated by
// deflater. Throws EPackError when the archive would need ZIP64 (over 65535
// members or 4 GiB).
std::vector<std::uint8_t> WriteZipArchive(
    const std::vector<TZipInput>& members,
    TDeflater deflater = TDeflater::kZopfli);

// The files below folder, sorted by name, ready for WriteZipArchive. Throws
// EPackError when the folder can't be read or holds no file.
std::vector<TZipInput> CollectFolder(const std::string& folder);

// DOS date and time (2-second resolution, years 1980 to 2107) of a local
// time; earlier times give 1 January 1980.
std::uint32_t DosDateTimeOf(long long unixSeconds);

}  // namespace sfxpack
