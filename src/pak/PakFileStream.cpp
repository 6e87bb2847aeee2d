// TFileStream (PakFileStream.h): every call goes to platform::Files().
#include "pak/PakFileStream.h"

#include "pak/PakGlobals.h"

namespace pak {

TFileStream::TFileStream(const std::string& fileName,
                         platform::Disposition disposition,
                         std::uint32_t access) {
  const platform::WinError error = platform::Files().Open(
      fileName, access, platform::kShareNone, disposition, &handle_);
  if (error != platform::kErrSuccess) {
    handle_ = platform::kInvalidFile;
    throw EFOpenError(fileName, error);
  }
}

TFileStream::~TFileStream() { platform::Files().Close(handle_); }

std::uint32_t TFileStream::Read(void* buffer, std::uint32_t count) {
  std::uint32_t done = 0;
  const platform::WinError error =
      platform::Files().Read(handle_, buffer, count, &done);
  if (error != platform::kErrSuccess)
    throw EReadError("Stream read error. Windows error " +
                     std::to_string(error) + ".");
  return done;
}

std::uint32_t TFileStream::Write(const void* buffer, std::uint32_t count) {
  std::uint32_t done = 0;
  const platform::WinError error =
      platform::Files().Write(handle_, buffer, count, &done);
  // A full disk still reports the bytes it took; other failures store none.
  if (error != platform::kErrSuccess && error != platform::kErrDiskFull)
    return 0;
  return done;
}

std::uint64_t TFileStream::Seek(std::int64_t offset,
                                platform::SeekOrigin origin) {
  std::uint64_t position = 0;
  if (platform::Files().Seek(handle_, offset, origin, &position) !=
      platform::kErrSuccess)
    throw EStreamError("Stream seek error");
  return position;
}

std::uint64_t TFileStream::Size() {
  std::uint64_t size = 0;
  if (platform::Files().GetSize(handle_, &size) != platform::kErrSuccess)
    throw EStreamError("Stream size error");
  return size;
}

}  // namespace pak
