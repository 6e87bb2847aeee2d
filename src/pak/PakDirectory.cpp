// TvokPakDirectory (PakDirectory.h).
#include "pak/PakDirectory.h"

#include "pak/PakGlobals.h"

namespace pak {

TPakError TvokPakDirectory::ReadFrom(TStream& stream, std::uint16_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<TvokPakDirectoryItem>();
    if (TPakError error = item->ReadFrom(stream)) return error;
    if (!Add(std::move(item))) break;
  }
  return TPakError();
}

TPakError TvokPakDirectory::WriteTo(TStream& stream) const {
  for (const auto& item : items_)
    if (TPakError error = item->WriteTo(stream)) return error;
  return TPakError();
}

bool TvokPakDirectory::Add(std::unique_ptr<TvokPakDirectoryItem> item) {
  if (items_.size() >= kMaxItems) return false;
  items_.push_back(std::move(item));
  return true;
}

void TvokPakDirectory::Clear() {
  while (!items_.empty()) items_.pop_back();
}

}  // namespace pak
