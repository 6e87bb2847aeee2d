// TvokPakDirectory (PakDirectory.h).
#include "pak/PakDirectory.h"

#include <stdexcept>

#include "pak/PakGlobals.h"

namespace pak {

void TvokPakDirectory::ReadFrom(TStream& stream, std::uint16_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<TvokPakDirectoryItem>();
    item->ReadFrom(stream);
    Add(std::move(item));
  }
}

void TvokPakDirectory::WriteTo(TStream& stream) const {
  for (const auto& item : items_) item->WriteTo(stream);
}

void TvokPakDirectory::Add(std::unique_ptr<TvokPakDirectoryItem> item) {
  if (items_.size() >= kMaxItems)
    throw std::length_error("A package holds at most 65535 members");
  items_.push_back(std::move(item));
}

void TvokPakDirectory::Clear() {
  while (!items_.empty()) items_.pop_back();
}

}  // namespace pak
