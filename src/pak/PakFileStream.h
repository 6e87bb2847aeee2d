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
  // kOpenExisting opens a file that must exist; kCreateAlways creates one or
  // empties the old one. Opens for reading and writing unless access says
  // otherwise. Raises EFOpenError with the Windows error code.
  TFileStream(const std::string& fileName, platform::Disposition disposition,
              std::uint32_t access = platform::kAccessRead |
                                     platform::kAccessWrite);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::uint32_t Read(void* buffer, std::uint32_t count) override;
  std::uint32_t Write(const void* buffer, std::uint32_t count) override;
  std::uint64_t Seek(std::int64_t offset, platform::SeekOrigin origin) override;
  std::uint64_t Size() override;

 private:
  platform::FileHandle handle_ = platform::kInvalidFile;
};

}  // namespace pak
