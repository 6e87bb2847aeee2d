// TFileStream (PakFileStream.h): every call goes to platform::Files().
#include "pak/PakFileStream.h"

namespace pak {

TFileStream::~TFileStream() {
  if (handle_ != platform::kInvalidFile) platform::Files().Close(handle_);
}

TPakError TFileStream::Open(const std::string& fileName,
                            platform::Disposition disposition,
                            std::uint32_t access) {
  const platform::WinError error = platform::Files().Open(
      fileName, access, platform::kShareNone, disposition, &handle_);
  if (error == platform::kErrSuccess) return TPakError();
  handle_ = platform::kInvalidFile;
  return OpenError(fileName, error);
}

TPakError TFileStream::Read(void* buffer, std::uint32_t count,
                            std::uint32_t* done) {
  *done = 0;
  const platform::WinError error =
      platform::Files().Read(handle_, buffer, count, done);
  if (error != platform::kErrSuccess) return ReadError(error);
  return TPakError();
}

TPakError TFileStream::Write(const void* buffer, std::uint32_t count,
                             std::uint32_t* done) {
  *done = 0;
  const platform::WinError error =
      platform::Files().Write(handle_, buffer, count, done);
  if (error != platform::kErrSuccess) return WriteError(error);
  return TPakError();
}

TPakError TFileStream::Seek(std::int64_t offset, platform::SeekOrigin origin,
                            std::uint64_t* position) {
  std::uint64_t moved = 0;
  if (platform::Files().Seek(handle_, offset, origin, &moved) !=
      platform::kErrSuccess)
    return SeekError();
  if (position != nullptr) *position = moved;
  return TPakError();
}

TPakError TFileStream::Size(std::uint64_t* size) {
  if (platform::Files().GetSize(handle_, size) != platform::kErrSuccess)
    return SizeError();
  return TPakError();
}

}  // namespace pak
