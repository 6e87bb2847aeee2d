// TvokPak (Pak.h).
#include "pak/Pak.h"

#include <algorithm>

#include "pak/PakFileStream.h"
#include "pak/PakGlobals.h"

namespace pak {
namespace {

bool IsExistingFile(const std::string& fileName) {
  const std::uint32_t attributes = platform::Files().GetAttributes(fileName);
  return attributes != platform::kInvalidAttributes &&
         (attributes & platform::kAttrDirectory) == 0;
}

}  // namespace

TvokPak::TvokPak(const std::string& fileName) : fileName_(fileName) {
  if (IsExistingFile(fileName)) {
    stream_ = std::make_unique<TFileStream>(
        fileName, platform::Disposition::kOpenExisting);
    LoadStructure();
  } else {
    stream_ = std::make_unique<TFileStream>(
        fileName, platform::Disposition::kCreateAlways);
    header_.WriteTo(*stream_);
    header_.SetDirectoryOffset(kHeaderSize);
  }
}

TvokPak::~TvokPak() {
  try {
    Flush();
  } catch (...) {
    // The package stays as it was on disk up to the failed write.
  }
}

void TvokPak::LoadStructure() {
  stream_->Seek(0, platform::SeekOrigin::kBegin);
  header_.ReadFrom(*stream_);
  const std::uint32_t itemCount = header_.GetItemCount();
  if (itemCount == 0) {
    header_.SetDirectoryOffset(kHeaderSize);
    return;
  }
  // The counter is 16 bits wide. Entries are read only as far as the file
  // holds them: a directory cut short (or a DirectoryOffset past the end)
  // would otherwise load empty entries that the write-back appends to the
  // package, up to 17 MB of zeros or a file grown to 4 GiB.
  const std::uint64_t directoryOffset = header_.GetDirectoryOffset();
  const std::uint64_t size = stream_->Size();
  const std::uint64_t present =
      directoryOffset < size
          ? (size - directoryOffset + kDirectoryItemSize - 1) /
                kDirectoryItemSize
          : 0;
  const auto count = static_cast<std::uint16_t>(
      std::min<std::uint64_t>(itemCount & 0xFFFFu, present));
  stream_->Seek(static_cast<std::int64_t>(directoryOffset),
                platform::SeekOrigin::kBegin);
  directory_.ReadFrom(*stream_, count);
}

void TvokPak::ExtractItem(std::uint32_t index,
                          const std::string& targetFileName) {
  const TvokPakDirectoryItem& item = directory_.Items(index);
  TFileStream target(targetFileName, platform::Disposition::kCreateAlways);
  stream_->Seek(item.GetOffset(), platform::SeekOrigin::kBegin);
  target.CopyFrom(*stream_, item.GetSize());
}

void TvokPak::Flush() {
  header_.SetItemCount(directory_.Count());
  stream_->Seek(0, platform::SeekOrigin::kBegin);
  header_.WriteTo(*stream_);
  stream_->Seek(header_.GetDirectoryOffset(), platform::SeekOrigin::kBegin);
  directory_.WriteTo(*stream_);
}

}  // namespace pak
