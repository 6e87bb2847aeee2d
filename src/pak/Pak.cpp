// TvokPak (Pak.h).
#include "pak/Pak.h"

#include "pak/PakFileStream.h"
#include "pak/PakGlobals.h"
#include "pak/PakStructure.h"
#include "sysutil/Folders.h"

namespace pak {

TvokPak::TvokPak(const std::string& fileName) : fileName_(fileName) {
  if (sysutil::FileExists(fileName)) {
    stream_ = std::make_unique<TFileStream>(
        fileName, platform::Disposition::kOpenExisting);
    LoadPackageStructure(*stream_, header_, directory_);
  } else {
    stream_ = std::make_unique<TFileStream>(
        fileName, platform::Disposition::kCreateAlways);
    header_.SetDirectoryOffset(kHeaderSize);
    header_.WriteTo(*stream_);
  }
}

void TvokPak::ExtractItem(std::uint32_t index,
                          const std::string& targetFileName) {
  const TvokPakDirectoryItem& item = directory_.Items(index);
  TFileStream target(targetFileName, platform::Disposition::kCreateAlways);
  stream_->Seek(item.GetOffset(), platform::SeekOrigin::kBegin);
  target.CopyFrom(*stream_, item.GetSize());
}

}  // namespace pak
