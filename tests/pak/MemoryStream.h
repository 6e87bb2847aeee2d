// An in-memory TStream for the record tests: the bytes of a package without
// a file system. It also records the largest block it was asked to move, so
// the copy tests can see the buffer bound.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "pak/PakGlobals.h"
#include "pak/PakStream.h"

namespace pak_test {

class MemoryStream : public pak::TStream {
 public:
  explicit MemoryStream(std::string bytes = {}) : bytes_(std::move(bytes)) {}

  std::uint32_t Read(void* buffer, std::uint32_t count) override {
    largestBlock_ = std::max(largestBlock_, count);
    const std::uint64_t left =
        position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const auto n =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(count, left));
    if (n != 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }

  std::uint32_t Write(const void* buffer, std::uint32_t count) override {
    largestBlock_ = std::max(largestBlock_, count);
    if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
    if (count != 0) std::memcpy(&bytes_[position_], buffer, count);
    position_ += count;
    return count;
  }

  std::uint64_t Seek(std::int64_t offset,
                     platform::SeekOrigin origin) override {
    std::int64_t base = 0;
    if (origin == platform::SeekOrigin::kCurrent)
      base = static_cast<std::int64_t>(position_);
    if (origin == platform::SeekOrigin::kEnd)
      base = static_cast<std::int64_t>(bytes_.size());
    if (base + offset < 0) throw pak::EStreamError("negative position");
    position_ = static_cast<std::uint64_t>(base + offset);
    return position_;
  }

  std::uint64_t Size() override { return bytes_.size(); }

  const std::string& Bytes() const { return bytes_; }
  std::uint32_t LargestBlock() const { return largestBlock_; }

 private:
  std::string bytes_;
  std::uint64_t position_ = 0;
  std::uint32_t largestBlock_ = 0;
};

}  // namespace pak_test
