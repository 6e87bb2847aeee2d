// Copying the appended archive out of the stub; see CarvePayload.h.
#include "stub/CarvePayload.h"

#include <vector>

#include "platform/Platform.h"
#include "stub/StubFields.h"
#include "stub/StubRunError.h"

namespace stub {
namespace {

using platform::Files;
using platform::WinError;

// The copy moves blocks of this size; only the result is fixed, the block
// size keeps memory small on the machines the stub was made for.
constexpr std::uint32_t kCopyBlock = 10000;

// Closes a file on every way out; a close that fails while no error is on
// its way is itself an I/O error (see Close()).
class TOpenFile {
 public:
  TOpenFile() = default;
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;
  ~TOpenFile() {
    if (handle_ != platform::kInvalidFile) Files().Close(handle_);
  }

  TStubRunError Open(const std::string& path, std::uint32_t access,
                     platform::Disposition disposition, const char* action) {
    path_ = path;
    const WinError error =
        Files().Open(path, access, platform::kShareRead, disposition, &handle_);
    if (error == platform::kErrSuccess) return TStubRunError();
    handle_ = platform::kInvalidFile;
    return IoError(error, action, path);
  }
  platform::FileHandle Handle() const { return handle_; }
  const std::string& Path() const { return path_; }
  TStubRunError Close() {
    const WinError error = Files().Close(handle_);
    handle_ = platform::kInvalidFile;
    if (error != platform::kErrSuccess) return IoError(error, "closing", path_);
    return TStubRunError();
  }

 private:
  std::string path_;
  platform::FileHandle handle_ = platform::kInvalidFile;
};

// Positions the source at byte skip, or at its end when it is shorter.
TStubRunError SkipImage(const TOpenFile& source, long skip) {
  if (skip <= 0) return TStubRunError();
  std::uint64_t size = 0;
  WinError error = Files().GetSize(source.Handle(), &size);
  if (error == platform::kErrSuccess) {
    const std::uint64_t target =
        static_cast<std::uint64_t>(skip) < size ? skip : size;
    error = Files().Seek(source.Handle(), static_cast<std::int64_t>(target),
                         platform::SeekOrigin::kBegin, nullptr);
  }
  if (error != platform::kErrSuccess) {
    return IoError(error, "reading", source.Path());
  }
  return TStubRunError();
}

}  // namespace

TStubRunError ArchivePosition(long* position) {
  const std::string text = ArchivePositionField();
  bool digits = !text.empty();
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    value = value * 10 + (c - '0');
  }
  if (!digits) {
    return TStubRunError("The archive position \"" + text +
                         "\" is not a decimal number");
  }
  *position = value;
  return TStubRunError();
}

TStubRunError CarvePayload(const std::string& folder,
                           const std::string& sourcePath) {
  // Write access as well: the copy in the package folder is ours and was
  // just made writable, so nobody else holds it.
  TOpenFile source;
  if (TStubRunError error = source.Open(
          sourcePath, platform::kAccessRead | platform::kAccessWrite,
          platform::Disposition::kOpenExisting, "opening")) {
    return error;
  }
  long position = 0;
  if (TStubRunError error = ArchivePosition(&position)) return error;
  if (TStubRunError error = SkipImage(source, position - 1)) return error;

  const std::string targetPath = folder + "uztemp.zip";
  TOpenFile target;
  if (TStubRunError error =
          target.Open(targetPath, platform::kAccessWrite,
                      platform::Disposition::kCreateAlways, "creating")) {
    return error;
  }

  std::vector<char> buffer(kCopyBlock);
  for (;;) {
    std::uint32_t read = 0;
    WinError error =
        Files().Read(source.Handle(), buffer.data(), kCopyBlock, &read);
    if (error != platform::kErrSuccess) {
      return IoError(error, "reading", sourcePath);
    }
    if (read == 0) break;
    std::uint32_t written = 0;
    error = Files().Write(target.Handle(), buffer.data(), read, &written);
    if (error != platform::kErrSuccess) {
      return IoError(error, "writing", targetPath);
    }
    if (written != read) break;
  }
  if (TStubRunError error = target.Close()) return error;
  return source.Close();
}

}  // namespace stub
