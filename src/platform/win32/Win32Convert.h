// Conversions between the platform layer's plain types and the Windows
// structures and handles, shared by the .cpp files of the win32 backend.
#pragma once

#include <windows.h>

#include "platform/Platform.h"

namespace platform::win32 {

inline FileTime FromFileTimeStruct(const FILETIME& time) {
  return (static_cast<FileTime>(time.dwHighDateTime) << 32) |
         time.dwLowDateTime;
}

inline FILETIME ToFileTimeStruct(FileTime time) {
  FILETIME result;
  result.dwLowDateTime = static_cast<DWORD>(time & 0xFFFFFFFFu);
  result.dwHighDateTime = static_cast<DWORD>(time >> 32);
  return result;
}

inline HANDLE ToHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

inline HWND ToWindow(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}

inline WindowHandle FromWindow(HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}

inline HKEY ToKey(RegKey key) { return reinterpret_cast<HKEY>(key); }

// The status a failed call left behind; a call that failed without setting
// one still has to read as a failure.
inline WinError LastErrorOrFailure() {
  const DWORD error = GetLastError();
  return error != 0 ? error : kErrInvalidParameter;
}

}  // namespace platform::win32
