// Folders, the program's own name and command line, the version record,
// environment expansion, time conversion and text comparison through
// kernel32's ANSI calls. Part of the win32 backend; see Win32Platform.h.
#include <windows.h>

#include <bitset>

#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {
namespace {

// Longest path the wide-character file calls accept; a module path can't
// be longer.
constexpr DWORD kLongestPath = 32768;

// GetWindowsDirectoryA and GetSystemDirectoryA report the size they need
// (with the NUL) when the buffer is too small, and 0 on failure.
template <typename FolderCall>
std::string ReadFolder(FolderCall call) {
  std::string folder(MAX_PATH, '\0');
  UINT length = call(folder.data(), static_cast<UINT>(folder.size()));
  if (length >= folder.size()) {
    folder.resize(length);
    length = call(folder.data(), length);
  }
  folder.resize(length < folder.size() ? length : 0);
  return folder;
}

}  // namespace

std::string Win32System::WindowsDirectory() {
  return ReadFolder(GetWindowsDirectoryA);
}

std::string Win32System::SystemDirectory() {
  return ReadFolder(GetSystemDirectoryA);
}

std::string Win32System::ModuleFileName() {
  // GetModuleFileNameA truncates silently and returns the buffer size, so a
  // full buffer means "try a larger one".
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(),
                                            static_cast<DWORD>(path.size()));
    if (length < path.size() || path.size() >= kLongestPath) {
      path.resize(length < path.size() ? length : 0);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string Win32System::CommandLine() { return GetCommandLineA(); }

bool Win32System::GetVersionRecord(VersionRecord* record) {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExA(&version)) return false;
  record->platformId = version.dwPlatformId;
  record->major = version.dwMajorVersion;
  record->minor = version.dwMinorVersion;
  record->build = version.dwBuildNumber;
  record->servicePack = version.szCSDVersion;
  return true;
}

std::uint32_t Win32System::ExpandEnvironment(const std::string& source,
                                             char* destination,
                                             std::uint32_t size) {
  return ExpandEnvironmentStringsA(source.c_str(), destination, size);
}

bool Win32System::LocalSystemTimeToFileTime(const SystemTime& local,
                                            FileTime* utc) {
  SYSTEMTIME broken{};
  broken.wYear = static_cast<WORD>(local.year);
  broken.wMonth = static_cast<WORD>(local.month);
  broken.wDayOfWeek = static_cast<WORD>(local.dayOfWeek);
  broken.wDay = static_cast<WORD>(local.day);
  broken.wHour = static_cast<WORD>(local.hour);
  broken.wMinute = static_cast<WORD>(local.minute);
  broken.wSecond = static_cast<WORD>(local.second);
  broken.wMilliseconds = static_cast<WORD>(local.milliseconds);
  FILETIME localTime;
  FILETIME universal;
  if (!SystemTimeToFileTime(&broken, &localTime)) return false;
  if (!LocalFileTimeToFileTime(&localTime, &universal)) return false;
  *utc = FromFileTimeStruct(universal);
  return true;
}

const winrules::CodePage& Win32System::AnsiCodePage() {
  if (!codePage_) {
    const UINT number = GetACP();
    std::bitset<256> leadBytes;
    for (unsigned b = 0; b < leadBytes.size(); ++b)
      leadBytes[b] = IsDBCSLeadByteEx(number, static_cast<BYTE>(b)) != FALSE;
    codePage_.emplace(number, leadBytes);
  }
  return *codePage_;
}

SystemTime Win32System::LocalTimeNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  SystemTime result;
  result.year = now.wYear;
  result.month = now.wMonth;
  result.dayOfWeek = now.wDayOfWeek;
  result.day = now.wDay;
  result.hour = now.wHour;
  result.minute = now.wMinute;
  result.second = now.wSecond;
  result.milliseconds = now.wMilliseconds;
  return result;
}

std::string Win32System::ErrorText(WinError error) {
  char text[512];
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, text, sizeof(text), nullptr);
  std::string result(text, length);
  while (!result.empty() && static_cast<unsigned char>(result.back()) <= ' ')
    result.pop_back();
  return result;
}

int Win32System::CompareTextIgnoreCase(const std::string& a,
                                       const std::string& b) {
  // CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER are 1, 2, 3.
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                        static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) -
         CSTR_EQUAL;
}

}  // namespace platform::win32
