// Path, error and time translations of the posix backend; see
// PosixNative.h.
#include "platform/posix/PosixNative.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

namespace platform::posix {
namespace {

// ERROR_GEN_FAILURE: the catch-all for errno values Windows has no peer for.
constexpr WinError kErrGeneralFailure = 31;

// FILETIME counts from 1601-01-01; the Unix epoch is 11644473600 s later.
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600LL;
// FILETIME ticks last 100 ns, which makes ten million to the second.
constexpr std::int64_t kTicksPerSecond = 10000000;

// Looks only at the part before the last '/': for "a/b/c.txt" it asks whether "a/b" is a folder.
// An empty path has no slash and counts as present.
bool ParentFolderExists(const std::string& nativePath) {
  const std::string::size_type slash = nativePath.find_last_of('/');
  if (slash == std::string::npos) return true;  // relative to the cwd
  if (slash == 0) return true;                  // the root
  struct stat info;
  return stat(nativePath.substr(0, slash).c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

}  // namespace

// A drive prefix gets no special treatment: "C:\dir" becomes "C:/dir", which Linux reads relative
// to the current folder.
std::string ToNativePath(const std::string& path) {
  std::string native = path;
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

std::string FromNativePath(const std::string& path) {
  std::string windows = path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// Takes errno by value, since the stat in ParentFolderExists may change it.
WinError ErrorFromErrno(int error, const std::string& nativePath) {
  switch (error) {
    case 0:
      return kErrSuccess;
    case ENOENT:
      return ParentFolderExists(nativePath) ? kErrFileNotFound
                                            : kErrPathNotFound;
    case ENOTDIR:
      return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kErrAccessDenied;
    case EBADF:
      return kErrInvalidHandle;
    case EEXIST:
      return kErrFileExists;
    case ENOTEMPTY:
      return kErrDirNotEmpty;
    case ENOSPC:
    case EDQUOT:
      return kErrDiskFull;
    case ENAMETOOLONG:
      return kErrFilenameTooLong;
    case EBUSY:
    case ETXTBSY:
      return kErrSharingViolation;
    case EINVAL:
      return kErrInvalidParameter;
    default:
      return kErrGeneralFailure;
  }
}

FileTime FileTimeFromTimespec(const timespec& time) {
  // The epoch shift comes first: Unix time 0 gives 116444736000000000 ticks. Nanoseconds below a
  // full tick are cut off, and times before 1601 become 0.
  const std::int64_t ticks =
      (static_cast<std::int64_t>(time.tv_sec) + kEpochDifferenceSeconds) *
          kTicksPerSecond +
      time.tv_nsec / 100;
  return ticks < 0 ? 0 : static_cast<FileTime>(ticks);
}

timespec TimespecFromFileTime(FileTime time) {
  // Floor division, so times before 1970 keep a non-negative nanosecond part.
  const std::int64_t ticks = static_cast<std::int64_t>(time);
  std::int64_t seconds = ticks / kTicksPerSecond;
  std::int64_t remainder = ticks % kTicksPerSecond;
  // C++ division rounds toward zero: -1 tick gives 0 seconds and remainder -1, which becomes
  // second -1 and remainder 9999999.
  if (remainder < 0) {
    remainder += kTicksPerSecond;
    --seconds;
  }
  timespec result{};
  result.tv_sec = static_cast<time_t>(seconds - kEpochDifferenceSeconds);
  // The remainder is below ten million, so this stays at or under 999999900, within the range
  // futimens accepts. For 116444736015000000 ticks the result is 1 s and 500000000 ns.
  result.tv_nsec = static_cast<long>(remainder * 100);
  return result;
}

}  // namespace platform::posix
