// The ZIP directory reader: lists an archive's members one at a time from
// its central directory (APPNOTE 4.3.12 and 4.3.16; single disk, no ZIP64).
// Callers: ExtractZipArchive, tests and fuzz targets.
//
// Calling order: OpenZipListing; while the result is kZipEntry use the fields
// and call NextZipEntry; finally CloseZipListing, always. Every other result
// of the first two has already closed the listing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace unzip {

// Directories this long or longer are streamed through a window of this size
// instead of being loaded whole.
constexpr std::uint16_t kDirWindowSize = 64000;
// FileName holds at most 259 characters and its NUL.
constexpr int kMaxZipName = 259;

// One listing in progress: the reader's state and the current member. Owned
// by the caller (usually a local); the reader owns DirBuffer. The member
// fields are valid only after a call that returned 0.
struct TZipListing {
  std::uint8_t* DirBuffer =
      nullptr;  // central-directory bytes; null while closed
  std::uint16_t DirBufferSize =
      0;  // bytes the buffer holds room for; 64000 = window mode
  std::uint16_t DirPosition =
      0;  // offset of the next central header in DirBuffer
  std::uint32_t DosDateTime =
      0;  // DOS time in the low half, DOS date in the high half
  std::int32_t UncompressedSize = 0;
  std::int32_t CompressedSize = 0;
  std::int32_t LocalHeaderOffset = 0;
  std::uint32_t Crc32 = 0;
  char FileName[kMaxZipName + 1] = {};  // '\' separators, NUL-terminated
  std::uint16_t Method = 0;
  std::uint16_t Attributes =
      0;  // MS-DOS attribute byte; 0 unless made on host 0 (FAT)
  std::uint16_t Flags = 0;  // general purpose bit flag as stored

  // Reader state beyond the fields above.
  std::uint32_t DirValid = 0;  // bytes of DirBuffer read from the file
  platform::FileHandle Archive =
      platform::kInvalidFile;  // open in window mode only
};

// What OpenZipListing and NextZipEntry report; every result but kZipEntry
// has closed the listing.
enum TZipListResult : int {
  kZipEntry = 0,          // the member fields hold the next member
  kZipNoEntry = 1,        // no (further) readable member
  kZipUnreadable = -1,    // the file can't be opened or read, is empty or
                          // holds no end record (OpenZipListing only)
  kZipBadStructure = -2,  // the end record starts within the first 46
                          // bytes, or the directory would start behind it;
                          // from NextZipEntry: the listing was already closed
};

// totalEntries receives the end record's entry count as soon as it is found.
[[nodiscard]] TZipListResult OpenZipListing(const std::string& archivePath,
                                            TZipListing& listing,
                                            std::uint16_t& totalEntries);
[[nodiscard]] TZipListResult NextZipEntry(TZipListing& listing);
// Releases the buffer and the archive, ignoring errors; nothing on a closed
// listing.
void CloseZipListing(TZipListing& listing);

}  // namespace unzip
