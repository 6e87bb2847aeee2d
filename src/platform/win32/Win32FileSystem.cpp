// Files and folders through kernel32's ANSI calls, one call per operation.
// Part of the win32 backend; see Win32Platform.h.
#include <windows.h>

#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {
namespace {

FindData FromFindStruct(const WIN32_FIND_DATAA& found) {
  FindData data;
  data.name = found.cFileName;
  data.attributes = found.dwFileAttributes;
  data.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) |
              found.nFileSizeLow;
  data.lastWrite = FromFileTimeStruct(found.ftLastWriteTime);
  return data;
}

WinError Status(BOOL succeeded) {
  return succeeded ? kErrSuccess : LastErrorOrFailure();
}

}  // namespace

std::uint32_t Win32FileSystem::GetAttributes(const std::string& path,
                                             WinError* error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (error != nullptr) {
    *error = attributes == INVALID_FILE_ATTRIBUTES ? LastErrorOrFailure()
                                                   : kErrSuccess;
  }
  return attributes;
}

WinError Win32FileSystem::SetAttributes(const std::string& path,
                                        std::uint32_t attributes) {
  return Status(SetFileAttributesA(path.c_str(), attributes));
}

WinError Win32FileSystem::MakeDirectory(const std::string& path) {
  return Status(CreateDirectoryA(path.c_str(), nullptr));
}

WinError Win32FileSystem::RemoveDirectoryAt(const std::string& path) {
  return Status(RemoveDirectoryA(path.c_str()));
}

WinError Win32FileSystem::RemoveFile(const std::string& path) {
  return Status(DeleteFileA(path.c_str()));
}

WinError Win32FileSystem::CopyFileTo(const std::string& from,
                                     const std::string& to, bool failIfExists) {
  return Status(CopyFileA(from.c_str(), to.c_str(), failIfExists));
}

WinError Win32FileSystem::MoveFileTo(const std::string& from,
                                     const std::string& to) {
  return Status(MoveFileA(from.c_str(), to.c_str()));
}

WinError Win32FileSystem::FindFirst(const std::string& pattern,
                                    FindHandle* handle, FindData* data) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return LastErrorOrFailure();
  *handle = reinterpret_cast<FindHandle>(search);
  *data = FromFindStruct(found);
  return kErrSuccess;
}

WinError Win32FileSystem::FindNext(FindHandle handle, FindData* data) {
  WIN32_FIND_DATAA found;
  if (!FindNextFileA(ToHandle(handle), &found)) return LastErrorOrFailure();
  *data = FromFindStruct(found);
  return kErrSuccess;
}

void Win32FileSystem::FindClose(FindHandle handle) {
  ::FindClose(ToHandle(handle));
}

WinError Win32FileSystem::Open(const std::string& path, std::uint32_t access,
                               std::uint32_t share, Disposition disposition,
                               FileHandle* handle) {
  const HANDLE file = CreateFileA(path.c_str(), access, share, nullptr,
                                  static_cast<DWORD>(disposition),
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastErrorOrFailure();
  *handle = reinterpret_cast<FileHandle>(file);
  return kErrSuccess;
}

WinError Win32FileSystem::Read(FileHandle handle, void* buffer,
                               std::uint32_t count, std::uint32_t* done) {
  DWORD read = 0;
  const BOOL succeeded =
      ReadFile(ToHandle(handle), buffer, count, &read, nullptr);
  *done = read;
  return Status(succeeded);
}

WinError Win32FileSystem::Write(FileHandle handle, const void* buffer,
                                std::uint32_t count, std::uint32_t* done) {
  DWORD written = 0;
  const BOOL succeeded =
      WriteFile(ToHandle(handle), buffer, count, &written, nullptr);
  *done = written;
  return Status(succeeded);
}

WinError Win32FileSystem::Seek(FileHandle handle, std::int64_t offset,
                               SeekOrigin origin, std::uint64_t* position) {
  // SetFilePointer with its high half rather than SetFilePointerEx, which
  // Windows 2000 and older lack. A low half of INVALID_SET_FILE_POINTER is
  // also a valid position; only the error code tells them apart.
  LONG high = static_cast<LONG>(static_cast<std::uint64_t>(offset) >> 32);
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(ToHandle(handle), static_cast<LONG>(offset),
                                   &high, static_cast<DWORD>(origin));
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
    return LastErrorOrFailure();
  }
  if (position != nullptr) {
    *position =
        (static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | low;
  }
  return kErrSuccess;
}

WinError Win32FileSystem::GetSize(FileHandle handle, std::uint64_t* size) {
  // GetFileSize rather than GetFileSizeEx, for the same reason as in Seek.
  DWORD high = 0;
  SetLastError(NO_ERROR);
  const DWORD low = GetFileSize(ToHandle(handle), &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    return LastErrorOrFailure();
  }
  *size = (static_cast<std::uint64_t>(high) << 32) | low;
  return kErrSuccess;
}

WinError Win32FileSystem::SetLastWriteTime(FileHandle handle, FileTime time) {
  const FILETIME written = ToFileTimeStruct(time);
  return Status(SetFileTime(ToHandle(handle), nullptr, nullptr, &written));
}

WinError Win32FileSystem::GetLastWriteTime(FileHandle handle, FileTime* time) {
  FILETIME written;
  if (!GetFileTime(ToHandle(handle), nullptr, nullptr, &written)) {
    return LastErrorOrFailure();
  }
  *time = FromFileTimeStruct(written);
  return kErrSuccess;
}

WinError Win32FileSystem::Close(FileHandle handle) {
  return Status(CloseHandle(ToHandle(handle)));
}

std::string Win32FileSystem::CurrentDirectory() {
  // The call returns the length it needs (with the NUL) when the buffer is
  // too small, so a second call with that size always fits.
  std::string folder(MAX_PATH, '\0');
  DWORD length =
      GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
  if (length >= folder.size()) {
    folder.resize(length);
    length = GetCurrentDirectoryA(length, folder.data());
  }
  folder.resize(length < folder.size() ? length : 0);
  return folder;
}

WinError Win32FileSystem::ChangeDirectory(const std::string& path) {
  return Status(SetCurrentDirectoryA(path.c_str()));
}

}  // namespace platform::win32
