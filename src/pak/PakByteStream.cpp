// TByteStream (PakByteStream.h).
#include "pak/PakByteStream.h"

#include <algorithm>
#include <cstring>

namespace pak {

TPakError TByteStream::Read(void* buffer, std::uint32_t count,
                            std::uint32_t* done) {
  const std::uint64_t left =
      position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  const auto n =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(count, left));
  if (n != 0) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  *done = n;
  return TPakError();
}

TPakError TByteStream::Write(const void*, std::uint32_t, std::uint32_t* done) {
  *done = 0;
  return TPakError();
}

TPakError TByteStream::Seek(std::int64_t offset, platform::SeekOrigin origin,
                            std::uint64_t* position) {
  std::int64_t base = 0;
  if (origin == platform::SeekOrigin::kCurrent)
    base = static_cast<std::int64_t>(position_);
  if (origin == platform::SeekOrigin::kEnd)
    base = static_cast<std::int64_t>(bytes_.size());
  if (base + offset < 0) return SeekError();
  position_ = static_cast<std::uint64_t>(base + offset);
  if (position != nullptr) *position = position_;
  return TPakError();
}

}  // namespace pak
