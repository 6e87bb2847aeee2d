// A read-only TStream over bytes in memory: records already read from a
// file in one block, parsed with the same stream code as from the file.
//
// Callers: LoadPackageStructure (the directory); the tests' in-memory
// stream, which adds writing.
#pragma once

#include <string>

#include "pak/PakStream.h"

namespace pak {

class TByteStream : public TStream {
 public:
  explicit TByteStream(std::string bytes) : bytes_(std::move(bytes)) {}

  // Never fails.
  TPakError Read(void* buffer, std::uint32_t count,
                 std::uint32_t* done) override;
  // Stores nothing: returns 0.
  TPakError Write(const void* buffer, std::uint32_t count,
                  std::uint32_t* done) override;
  // Fails only for a position before the start.
  TPakError Seek(std::int64_t offset, platform::SeekOrigin origin,
                 std::uint64_t* position = nullptr) override;
  TPakError Size(std::uint64_t* size) override {
    *size = bytes_.size();
    return TPakError();
  }

 protected:
  std::string bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace pak
