// LoadPackageStructure (PakStructure.h).
#include "pak/PakStructure.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "pak/PakByteStream.h"
#include "pak/PakGlobals.h"

namespace pak {

TPakError LoadPackageStructure(TStream& stream, TvokPakHeader& header,
                               TvokPakDirectory& directory) {
  if (TPakError error = stream.Seek(0, platform::SeekOrigin::kBegin))
    return error;
  if (TPakError error = header.ReadFrom(stream)) return error;
  const std::uint32_t itemCount = header.GetItemCount();
  if (itemCount == 0) {
    header.SetDirectoryOffset(kHeaderSize);
    return TPakError();
  }
  // Entries that would begin at or past the end of the file are not made
  // up: a package cut short (or with a DirectoryOffset past its end) would
  // otherwise load up to 65,535 empty entries, each extracted as an empty
  // file named "".
  const std::uint64_t directoryOffset = header.GetDirectoryOffset();
  std::uint64_t size = 0;
  if (TPakError error = stream.Size(&size)) return error;
  // No more than 65,535 entries are read, so the bytes after the
  // directory's start count up to what that many take: the division stays
  // in 32 bits, and the 64-bit division routines out of the program.
  const std::uint32_t left = static_cast<std::uint32_t>(std::min<std::uint64_t>(
      directoryOffset < size ? size - directoryOffset : 0,
      std::uint64_t{0xFFFFu} * kDirectoryItemSize));
  const std::uint32_t present =
      (left + kDirectoryItemSize - 1) / kDirectoryItemSize;
  const auto count =
      static_cast<std::uint16_t>(std::min(itemCount & 0xFFFFu, present));
  if (TPakError error = stream.Seek(static_cast<std::int64_t>(directoryOffset),
                                    platform::SeekOrigin::kBegin))
    return error;
  // The entries in one read rather than four reads each; a short read
  // leaves the last entry's missing fields as they were, as from the file.
  std::string bytes(std::size_t{count} * kDirectoryItemSize, '\0');
  std::uint32_t got = 0;
  if (TPakError error = stream.Read(
          bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got))
    return error;
  bytes.resize(got);
  TByteStream entries(std::move(bytes));
  return directory.ReadFrom(entries, count);
}

}  // namespace pak
