// A TStream over a file of the platform layer, opened with no sharing: while
// it is open no other program can read or write the file. Closing happens in
// the destructor, also on failure paths.
//
// Callers: TvokPak (the package and each extracted member's target file) and
// the package tool.
#pragma once

#include <string>

#include "pak/PakStream.h"
#include "platform/Platform.h"

namespace pak {

class TFileStream : public TStream {
 public:
  TFileStream() = default;
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  // kOpenExisting opens a file that must exist; kCreateAlways creates one or
  // empties the old one. Opens for reading and writing unless access says
  // otherwise. Fails (kOpen) with the Windows error code. Called once.
  TPakError Open(const std::string& fileName, platform::Disposition disposition,
                 std::uint32_t access = platform::kAccessRead |
                                        platform::kAccessWrite);

  TPakError Read(void* buffer, std::uint32_t count,
                 std::uint32_t* done) override;
  TPakError Write(const void* buffer, std::uint32_t count,
                  std::uint32_t* done) override;
  TPakError Seek(std::int64_t offset, platform::SeekOrigin origin,
                 std::uint64_t* position = nullptr) override;
  TPakError Size(std::uint64_t* size) override;

 private:
  platform::FileHandle handle_ = platform::kInvalidFile;
};

}  // namespace pak
