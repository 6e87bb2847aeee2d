// LoadPackageStructure (PakStructure.h).
#include "pak/PakStructure.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "pak/PakByteStream.h"
#include "pak/PakGlobals.h"

namespace pak {

void LoadPackageStructure(TStream& stream, TvokPakHeader& header,
                          TvokPakDirectory& directory) {
  stream.Seek(0, platform::SeekOrigin::kBegin);
  header.ReadFrom(stream);
  const std::uint32_t itemCount = header.GetItemCount();
  if (itemCount == 0) {
    header.SetDirectoryOffset(kHeaderSize);
    return;
  }
  // Entries that would begin at or past the end of the file are not made
  // up: a package cut short (or with a DirectoryOffset past its end) would
  // otherwise load up to 65,535 empty entries, each extracted as an empty
  // file named "".
  const std::uint64_t directoryOffset = header.GetDirectoryOffset();
  const std::uint64_t size = stream.Size();
  const std::uint64_t present =
      directoryOffset < size
          ? (size - directoryOffset + kDirectoryItemSize - 1) /
                kDirectoryItemSize
          : 0;
  const auto count = static_cast<std::uint16_t>(
      std::min<std::uint64_t>(itemCount & 0xFFFFu, present));
  stream.Seek(static_cast<std::int64_t>(directoryOffset),
              platform::SeekOrigin::kBegin);
  // The entries in one read rather than four reads each; a short read
  // leaves the last entry's missing fields as they were, as from the file.
  std::string bytes(std::size_t{count} * kDirectoryItemSize, '\0');
  bytes.resize(
      stream.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  TByteStream entries(std::move(bytes));
  directory.ReadFrom(entries, count);
}

}  // namespace pak
