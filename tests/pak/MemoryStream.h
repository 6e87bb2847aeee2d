// An in-memory TStream for the record tests: the bytes of a package without
// a file system, the package's own byte stream with writing added. It also
// records the largest block it was asked to move, so the copy tests can see
// the buffer bound.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "pak/PakByteStream.h"

namespace pak_test {

class MemoryStream : public pak::TByteStream {
 public:
  explicit MemoryStream(std::string bytes = {})
      : TByteStream(std::move(bytes)) {}

  pak::TPakError Read(void* buffer, std::uint32_t count,
                      std::uint32_t* done) override {
    largestBlock_ = std::max(largestBlock_, count);
    return TByteStream::Read(buffer, count, done);
  }

  pak::TPakError Write(const void* buffer, std::uint32_t count,
                       std::uint32_t* done) override {
    largestBlock_ = std::max(largestBlock_, count);
    if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
    if (count != 0) std::memcpy(&bytes_[position_], buffer, count);
    position_ += count;
    *done = count;
    return pak::TPakError();
  }

  const std::string& Bytes() const { return bytes_; }
  std::uint32_t LargestBlock() const { return largestBlock_; }

 private:
  std::uint32_t largestBlock_ = 0;
};

}  // namespace pak_test
