// The System service on Linux: the program's own name and command line,
// environment expansion, local time and text comparison; see
// PosixPlatform.h. Part of the posix backend.
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/posix/PosixNative.h"
#include "platform/posix/PosixPlatform.h"
#include "winrules/PathText.h"

namespace platform::posix {
namespace {

// SystemTimeToFileTime's accepted years: FILETIME begins in 1601 and
// SYSTEMTIME ends in 30827.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;
constexpr std::int64_t kEpochDifferenceSeconds = 11644473600LL;
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksPerMillisecond = 10000;

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsValidSystemTime(const SystemTime& t) {
  return t.year >= kFirstYear && t.year <= kLastYear && t.month >= 1 &&
         t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
         t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59 && t.milliseconds >= 0 &&
         t.milliseconds <= 999;
}

// Equal for the conversion, which reads no day of the week.
bool SameTime(const SystemTime& a, const SystemTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day &&
         a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
         a.milliseconds == b.milliseconds;
}

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Windows variable names ignore case; Linux ones do not, so the exact
// spelling is tried first, then the upper-case one.
const char* LookUpVariable(const std::string& name) {
  if (const char* value = std::getenv(name.c_str())) return value;
  return std::getenv(winrules::UpperAscii(name).c_str());
}

std::string QuoteArgument(const std::string& argument) {
  if (!argument.empty() &&
      argument.find_first_of(" \t\"") == std::string::npos) {
    return argument;
  }
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

void PosixSystem::SetCommandLine(int argc, const char* const* argv) {
  commandLine_.clear();
  for (int i = 0; i < argc; ++i) {
    if (i > 0) commandLine_ += ' ';
    commandLine_ += QuoteArgument(argv[i]);
  }
}

std::string PosixSystem::WindowsDirectory() { return std::string(); }

std::string PosixSystem::SystemDirectory() { return std::string(); }

std::string PosixSystem::ModuleFileName() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length =
        readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return FromNativePath(
          std::string(buffer.data(), static_cast<std::size_t>(length)));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string PosixSystem::CommandLine() { return commandLine_; }

bool PosixSystem::GetVersionRecord(VersionRecord* /*record*/) { return false; }

std::uint32_t PosixSystem::ExpandEnvironment(const std::string& source,
                                             char* destination,
                                             std::uint32_t size) {
  // "%NAME%" becomes the variable's value; an unknown name and a lone '%'
  // stay as they are.
  std::string expanded;
  std::string::size_type at = 0;
  while (at < source.size()) {
    const std::string::size_type open = source.find('%', at);
    if (open == std::string::npos) {
      expanded.append(source, at, std::string::npos);
      break;
    }
    expanded.append(source, at, open - at);
    const std::string::size_type close = source.find('%', open + 1);
    if (close == std::string::npos) {
      expanded.append(source, open, std::string::npos);
      break;
    }
    const std::string name = source.substr(open + 1, close - open - 1);
    const char* value = name.empty() ? nullptr : LookUpVariable(name);
    if (value != nullptr) {
      expanded += value;
      at = close + 1;
    } else {
      // The closing '%' may open the next variable.
      expanded.append(source, open, close - open);
      at = close;
    }
  }
  const auto needed = static_cast<std::uint32_t>(expanded.size() + 1);
  if (destination != nullptr && size >= needed) {
    expanded.copy(destination, expanded.size());
    destination[expanded.size()] = '\0';
  }
  return needed;
}

bool PosixSystem::LocalSystemTimeToFileTime(const SystemTime& local,
                                            FileTime* utc) {
  if (!IsValidSystemTime(local)) return false;
  if (lastValid_ && SameTime(local, lastLocal_)) {
    *utc = lastUtc_;
    return true;
  }
  std::tm broken{};
  broken.tm_year = local.year - 1900;
  broken.tm_mon = local.month - 1;
  broken.tm_mday = local.day;
  broken.tm_hour = local.hour;
  broken.tm_min = local.minute;
  broken.tm_sec = local.second;
  broken.tm_isdst = -1;  // let the zone rules decide
  const std::time_t seconds = std::mktime(&broken);
  const std::int64_t ticks =
      (static_cast<std::int64_t>(seconds) + kEpochDifferenceSeconds) *
          kTicksPerSecond +
      local.milliseconds * kTicksPerMillisecond;
  if (ticks < 0) return false;
  *utc = static_cast<FileTime>(ticks);
  lastLocal_ = local;
  lastUtc_ = *utc;
  lastValid_ = true;
  return true;
}

int PosixSystem::CompareTextIgnoreCase(const std::string& a,
                                       const std::string& b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
    const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

SystemTime PosixSystem::LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SystemTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.dayOfWeek = local.tm_wday;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  time.second = local.tm_sec;
  return time;
}

bool PosixSystem::IsElevated() { return geteuid() == 0; }

std::string PosixSystem::ErrorText(WinError) { return std::string(); }

WinError PosixSystem::AcquireNamedMutex(const std::string&,
                                        MutexHandle* handle) {
  *handle = 1;
  return kErrSuccess;
}

void PosixSystem::ReleaseNamedMutex(MutexHandle) {}

bool PosixSystem::NamedMutexExists(const std::string&) { return false; }

}  // namespace platform::posix
