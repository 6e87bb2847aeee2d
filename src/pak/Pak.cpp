// TvokPak (Pak.h).
#include "pak/Pak.h"

#include "pak/PakGlobals.h"
#include "pak/PakStructure.h"
#include "sysutil/Folders.h"

namespace pak {

TPakError TvokPak::Open(const std::string& fileName) {
  fileName_ = fileName;
  if (sysutil::FileExists(fileName)) {
    if (TPakError error =
            stream_.Open(fileName, platform::Disposition::kOpenExisting))
      return error;
    return LoadPackageStructure(stream_, header_, directory_);
  }
  if (TPakError error =
          stream_.Open(fileName, platform::Disposition::kCreateAlways))
    return error;
  header_.SetDirectoryOffset(kHeaderSize);
  return header_.WriteTo(stream_);
}

TPakError TvokPak::ExtractItem(std::uint32_t index,
                               const std::string& targetFileName) {
  const TvokPakDirectoryItem& item = directory_.Items(index);
  TFileStream target;
  if (TPakError error =
          target.Open(targetFileName, platform::Disposition::kCreateAlways))
    return error;
  if (TPakError error =
          stream_.Seek(item.GetOffset(), platform::SeekOrigin::kBegin))
    return error;
  return target.CopyFrom(stream_, item.GetSize());
}

}  // namespace pak
