// Files and folders on Linux under Windows rules; see PosixPlatform.h.
// Part of the posix backend.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/posix/PosixNative.h"
#include "platform/posix/PosixPlatform.h"
#include "winrules/Wildcard.h"

namespace platform::posix {
namespace {

// ERROR_NEGATIVE_SEEK: SetFilePointerEx to before the start of the file.
constexpr WinError kErrNegativeSeek = 131;

// Owner, group and others together: a file counts as read-only only when none of the three may
// write.
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// What FindFirst collected; FindNext hands it out one entry at a time.
struct FindState {
  // A snapshot in final order; next is the index of the entry to hand out after the current one.
  std::vector<FindData> entries;
  std::size_t next = 0;
};

// Reads errno, so it has to run straight after the failed call, before a close or another call can
// overwrite it. The path lets ErrorFromErrno tell a missing file from a missing folder.
WinError LastError(const std::string& nativePath = "") {
  return ErrorFromErrno(errno, nativePath);
}

// Only the reparse bit comes from the link; the other bits describe its target. A link to a
// writable folder thus gives kAttrReparsePoint | kAttrDirectory, and a file of mode 0444 gives
// kAttrArchive | kAttrReadOnly.
std::uint32_t AttributesFromStat(const struct stat& link,
                                 const struct stat& target) {
  std::uint32_t attributes = 0;
  if (S_ISLNK(link.st_mode)) attributes |= kAttrReparsePoint;
  if (S_ISDIR(target.st_mode)) {
    attributes |= kAttrDirectory;
  } else {
    attributes |= kAttrArchive;
  }
  if ((target.st_mode & kAnyWriteBit) == 0) attributes |= kAttrReadOnly;
  return attributes;
}

// lstat for the link itself and stat for what it points at (the link's own
// record when it dangles).
bool StatBoth(const std::string& native, struct stat* link,
              struct stat* target) {
  if (lstat(native.c_str(), link) != 0) return false;
  // stat runs only for a link; for anything else the lstat record already is the target's. A
  // dangling link still counts as found.
  if (!S_ISLNK(link->st_mode) || stat(native.c_str(), target) != 0) {
    *target = *link;
  }
  return true;
}

// False also when stat fails, so that the caller goes on to the real call and reports the error
// from there.
bool IsReadOnlyFile(const std::string& native) {
  struct stat info;
  return stat(native.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
         (info.st_mode & kAnyWriteBit) == 0;
}

// Translates access and disposition into open() flags. Read and append together, for example, with
// kOpenAlways give O_RDWR | O_APPEND | O_CREAT.
int OpenFlags(std::uint32_t access, Disposition disposition) {
  const bool reading = (access & kAccessRead) != 0;
  const bool writing = (access & (kAccessWrite | kAccessAppend)) != 0;
  int flags = O_CLOEXEC;
  flags |= writing ? (reading ? O_RDWR : O_WRONLY) : O_RDONLY;
  // O_APPEND moves each write to the end of the file, so it is set only for append access alone.
  // With kAccessWrite as well, writes must land where Seek put them.
  if ((access & kAccessAppend) != 0 && (access & kAccessWrite) == 0)
    flags |= O_APPEND;
  switch (disposition) {
    case Disposition::kCreateNew:
      return flags | O_CREAT | O_EXCL;
    case Disposition::kCreateAlways:
      return flags | O_CREAT | O_TRUNC;
    case Disposition::kOpenExisting:
      return flags;
    case Disposition::kOpenAlways:
      return flags | O_CREAT;
    case Disposition::kTruncateExisting:
      return flags | O_TRUNC;
  }
  return flags;
}

// An enum can carry a number cast from outside its names. Such a value would pass through the
// switch in OpenFlags and act like kOpenExisting, so Open refuses it first.
bool ValidDisposition(Disposition disposition) {
  const auto value = static_cast<std::uint32_t>(disposition);
  return value >= 1 && value <= 5;
}

// A file handle is the Linux descriptor itself, stored by Open without a table.
int Descriptor(FileHandle handle) { return static_cast<int>(handle); }

bool FindOrderLess(const FindData& a, const FindData& b) {
  // "." and ".." first, as NTFS lists them, then by name ignoring case.
  const bool aDots = a.name == "." || a.name == "..";
  const bool bDots = b.name == "." || b.name == "..";
  // When both are dot names the comparison below still puts "." before "..", being its prefix.
  if (aDots != bDots) return aDots;
  return std::lexicographical_compare(
      a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
      [](char x, char y) {
        // Folds ASCII letters only, 'A' (65) to 'a' (97). The comparison is unsigned so that bytes
        // from 0x80 up sort after ASCII instead of before it. Names that differ only in case
        // compare equal, and std::sort promises no order between them.
        const auto fold = [](char c) {
          return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        };
        return static_cast<unsigned char>(fold(x)) <
               static_cast<unsigned char>(fold(y));
      });
}

}  // namespace

// The error pointer may be null. When given, it is set on success too, so the caller need not
// clear it first.
std::uint32_t PosixFileSystem::GetAttributes(const std::string& path,
                                             WinError* error) {
  const std::string native = ToNativePath(path);
  struct stat link, target;
  if (!StatBoth(native, &link, &target)) {
    if (error != nullptr) *error = LastError(native);
    return kInvalidAttributes;
  }
  if (error != nullptr) *error = kErrSuccess;
  return AttributesFromStat(link, target);
}

// Of the attributes only read-only has a counterpart here; the others are accepted without effect.
WinError PosixFileSystem::SetAttributes(const std::string& path,
                                        std::uint32_t attributes) {
  const std::string native = ToNativePath(path);
  struct stat info;
  if (stat(native.c_str(), &info) != 0) return LastError(native);
  // Windows ignores the read-only attribute of folders for writing into
  // them; a folder without write bits would refuse that here, so folders
  // keep theirs.
  if (S_ISDIR(info.st_mode)) return kErrSuccess;
  // The mask keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the
  // file type, which chmod does not take.
  mode_t mode = info.st_mode & 07777;
  if ((attributes & kAttrReadOnly) != 0) {
    // Setting takes write permission from everyone, while clearing gives it back to the owner
    // alone: 0664 becomes 0444 and then 0644. A file that someone can already write keeps its
    // mode.
    mode &= ~kAnyWriteBit;
  } else if ((mode & kAnyWriteBit) == 0) {
    mode |= S_IWUSR;
  }
  // chmod is allowed only to the owner or a privileged user, so a request that changes nothing
  // must not reach it.
  if (mode == (info.st_mode & 07777)) return kErrSuccess;
  return chmod(native.c_str(), mode) == 0 ? kErrSuccess : LastError(native);
}

WinError PosixFileSystem::MakeDirectory(const std::string& path) {
  const std::string native = ToNativePath(path);
  if (mkdir(native.c_str(), 0777) == 0) return kErrSuccess;
  // CreateDirectoryA reports an existing name with its own code.
  if (errno == EEXIST) return kErrAlreadyExists;
  return LastError(native);
}

// rmdir takes only an empty folder; one with entries comes back as kErrDirNotEmpty through
// ErrorFromErrno.
WinError PosixFileSystem::RemoveDirectoryAt(const std::string& path) {
  const std::string native = ToNativePath(path);
  return rmdir(native.c_str()) == 0 ? kErrSuccess : LastError(native);
}

WinError PosixFileSystem::RemoveFile(const std::string& path) {
  const std::string native = ToNativePath(path);
  // unlink asks for write permission on the folder, not on the file, so it would delete a
  // read-only file without complaint.
  if (IsReadOnlyFile(native)) return kErrAccessDenied;
  return unlink(native.c_str()) == 0 ? kErrSuccess : LastError(native);
}

WinError PosixFileSystem::MoveFileTo(const std::string& from,
                                     const std::string& to) {
  const std::string target = ToNativePath(to);
  struct stat info;
  // rename would silently replace an existing file. lstat rather than stat makes a dangling link
  // at the target count as existing too.
  if (lstat(target.c_str(), &info) == 0) return kErrAlreadyExists;
  return rename(ToNativePath(from).c_str(), target.c_str()) == 0 ? kErrSuccess
                                                                 : LastError();
}

// Copies through this class's own Open, Read, Write and Close, so their rules hold here as well: a
// folder as source is refused, and so is an existing read-only target.
WinError PosixFileSystem::CopyFileTo(const std::string& from,
                                     const std::string& to, bool failIfExists) {
  FileHandle source = kInvalidFile;
  WinError error =
      Open(from, kAccessRead, kShareRead, Disposition::kOpenExisting, &source);
  if (error != kErrSuccess) return error;
  struct stat sourceInfo;
  if (fstat(Descriptor(source), &sourceInfo) != 0) {
    // The error is taken before Close, which may change errno.
    error = LastError();
    Close(source);
    return error;
  }
  FileHandle target = kInvalidFile;
  error =
      Open(to, kAccessWrite, kShareNone,
           failIfExists ? Disposition::kCreateNew : Disposition::kCreateAlways,
           &target);
  // Returns without unlinking: a target that could not be opened was not made by this call and
  // must stay.
  if (error != kErrSuccess) {
    Close(source);
    return error;
  }
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    std::uint32_t read = 0;
    error = Read(source, buffer.data(),
                 static_cast<std::uint32_t>(buffer.size()), &read);
    if (error != kErrSuccess || read == 0) break;
    std::uint32_t written = 0;
    error = Write(target, buffer.data(), read, &written);
    if (error != kErrSuccess) break;
  }
  // CopyFileA keeps the last-write time and the attributes.
  if (error == kErrSuccess) {
    // This has to follow the last write, since writing sets the modification time to now.
    error = SetLastWriteTime(target, FileTimeFromTimespec(sourceInfo.st_mtim));
  }
  if (error == kErrSuccess &&
      fchmod(Descriptor(target), sourceInfo.st_mode & 07777) != 0) {
    error = LastError();
  }
  Close(source);
  // Some file systems report a failed write only at close, so its result counts, but it does not
  // replace an earlier error.
  const WinError closed = Close(target);
  if (error == kErrSuccess) error = closed;
  // A partial copy is removed. With failIfExists false this also removes a file that was there
  // before, whose content was already truncated by the open.
  if (error != kErrSuccess) unlink(ToNativePath(to).c_str());
  return error;
}

// Reads the whole folder at once, keeps the matching entries sorted in a FindState and returns the
// first. On success the handle owns that state until FindClose; on failure neither handle nor data
// is written.
WinError PosixFileSystem::FindFirst(const std::string& pattern,
                                    FindHandle* handle, FindData* data) {
  const std::string native = ToNativePath(pattern);
  const std::string::size_type slash = native.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : native.substr(0, slash + 1);
  const std::string namePattern =
      slash == std::string::npos ? native : native.substr(slash + 1);
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) {
    // FindFirstFileA says "path not found" for any missing folder.
    return errno == ENOENT ? kErrPathNotFound : LastError(folder);
  }
  auto state = std::make_unique<FindState>();
  while (const dirent* entry = readdir(listing)) {
    // Linux names are bytes: matched a byte a character.
    if (!winrules::MatchesWildcard(namePattern, entry->d_name,
                                   winrules::CodePage()))
      continue;
    struct stat link, target;
    // An entry deleted between readdir and lstat is left out rather than failing the whole search.
    if (!StatBoth(folder + entry->d_name, &link, &target)) continue;
    FindData found;
    found.name = entry->d_name;
    found.attributes = AttributesFromStat(link, target);
    found.size = S_ISDIR(target.st_mode)
                     ? 0
                     : static_cast<std::uint64_t>(target.st_size);
    found.lastWrite = FileTimeFromTimespec(target.st_mtim);
    state->entries.push_back(std::move(found));
  }
  closedir(listing);
  if (state->entries.empty()) return kErrFileNotFound;
  std::sort(state->entries.begin(), state->entries.end(), FindOrderLess);
  *data = state->entries[0];
  // Entry 0 has just been handed out, so FindNext begins with entry 1.
  state->next = 1;
  *handle = reinterpret_cast<FindHandle>(state.release());
  return kErrSuccess;
}

// At the end the state stays as it is, so further calls keep returning kErrNoMoreFiles until
// FindClose.
WinError PosixFileSystem::FindNext(FindHandle handle, FindData* data) {
  if (handle == kInvalidFind || handle == 0) return kErrInvalidHandle;
  auto* state = reinterpret_cast<FindState*>(handle);
  if (state->next >= state->entries.size()) return kErrNoMoreFiles;
  *data = state->entries[state->next++];
  return kErrSuccess;
}

// Frees the state that FindFirst released into the handle, which must not be used afterwards.
void PosixFileSystem::FindClose(FindHandle handle) {
  if (handle == kInvalidFind || handle == 0) return;
  delete reinterpret_cast<FindState*>(handle);
}

WinError PosixFileSystem::Open(const std::string& path, std::uint32_t access,
                               std::uint32_t /*share: not enforced*/,
                               Disposition disposition, FileHandle* handle) {
  if (!ValidDisposition(disposition)) return kErrInvalidParameter;
  const std::string native = ToNativePath(path);
  // A file that this call creates is neither read-only nor a folder: made
  // exclusively, it needs none of the checks below, which an extraction
  // would otherwise pay for member after member.
  const int flags = OpenFlags(access, disposition);
  if ((flags & O_CREAT) != 0) {
    // O_EXCL fails if the name exists in any form. The errno of this attempt is dropped: the
    // ordinary open below runs into any lasting cause again and reports it.
    const int made = open(native.c_str(), flags | O_EXCL, 0666);
    if (made >= 0) {
      *handle = made;
      return kErrSuccess;
    }
  }
  // Root may write anything on Linux; Windows refuses read-only files to
  // everyone.
  if ((access & kAccessWrite) != 0 && IsReadOnlyFile(native)) {
    return kErrAccessDenied;
  }
  const int descriptor = open(native.c_str(), flags, 0666);
  if (descriptor < 0) return LastError(native);
  struct stat info;
  // Linux opens a folder for reading without an error, so the type has to be checked afterwards,
  // on the descriptor itself.
  if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
    // CreateFileA opens no folder without FILE_FLAG_BACKUP_SEMANTICS.
    close(descriptor);
    return kErrAccessDenied;
  }
  *handle = descriptor;
  return kErrSuccess;
}

// Repeats short reads until count bytes have arrived or the file ends. Reaching the end is a
// success with *done below count, or 0 when nothing was left.
WinError PosixFileSystem::Read(FileHandle handle, void* buffer,
                               std::uint32_t count, std::uint32_t* done) {
  *done = 0;
  auto* bytes = static_cast<char*>(buffer);
  while (*done < count) {
    const ssize_t got = read(Descriptor(handle), bytes + *done, count - *done);
    // A signal arrived before any data was transferred; the same request is simply made again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) break;  // end of file
    *done += static_cast<std::uint32_t>(got);
  }
  return kErrSuccess;
}

// Continues after partial writes, so success means that all count bytes were taken. On an error
// *done tells how many went out before it.
WinError PosixFileSystem::Write(FileHandle handle, const void* buffer,
                                std::uint32_t count, std::uint32_t* done) {
  *done = 0;
  const auto* bytes = static_cast<const char*>(buffer);
  while (*done < count) {
    const ssize_t put = write(Descriptor(handle), bytes + *done, count - *done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return LastError();
    *done += static_cast<std::uint32_t>(put);
  }
  return kErrSuccess;
}

WinError PosixFileSystem::Seek(FileHandle handle, std::int64_t offset,
                               SeekOrigin origin, std::uint64_t* position) {
  int whence = SEEK_SET;
  if (origin == SeekOrigin::kCurrent) whence = SEEK_CUR;
  if (origin == SeekOrigin::kEnd) whence = SEEK_END;
  const off_t reached = lseek(Descriptor(handle), offset, whence);
  if (reached < 0) {
    // whence is one of three valid values here, so EINVAL points to a position before the start of
    // the file.
    return errno == EINVAL ? kErrNegativeSeek : LastError();
  }
  if (position != nullptr) *position = static_cast<std::uint64_t>(reached);
  return kErrSuccess;
}

WinError PosixFileSystem::GetSize(FileHandle handle, std::uint64_t* size) {
  struct stat info;
  if (fstat(Descriptor(handle), &info) != 0) return LastError();
  *size = static_cast<std::uint64_t>(info.st_size);
  return kErrSuccess;
}

WinError PosixFileSystem::SetLastWriteTime(FileHandle handle, FileTime time) {
  // futimens takes the access time first and the modification time second; UTIME_OMIT leaves the
  // access time as it was.
  const timespec times[2] = {{0, UTIME_OMIT}, TimespecFromFileTime(time)};
  return futimens(Descriptor(handle), times) == 0 ? kErrSuccess : LastError();
}

WinError PosixFileSystem::GetLastWriteTime(FileHandle handle, FileTime* time) {
  struct stat info;
  if (fstat(Descriptor(handle), &info) != 0) return LastError();
  *time = FileTimeFromTimespec(info.st_mtim);
  return kErrSuccess;
}

WinError PosixFileSystem::Close(FileHandle handle) {
  // Not repeated on failure: Linux has released the descriptor by then, and its number may already
  // belong to another file.
  return close(Descriptor(handle)) == 0 ? kErrSuccess : LastError();
}

std::string PosixFileSystem::CurrentDirectory() {
  std::vector<char> buffer(256);
  // getcwd reports ERANGE when the path does not fit, so the buffer grows 256, 512, 1024 and on.
  // Any other failure gives an empty string.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return FromNativePath(buffer.data());
}

// The current folder belongs to the whole process, so relative paths in later calls resolve
// against the new one.
WinError PosixFileSystem::ChangeDirectory(const std::string& path) {
  const std::string native = ToNativePath(path);
  return chdir(native.c_str()) == 0 ? kErrSuccess : LastError(native);
}

}  // namespace platform::posix
