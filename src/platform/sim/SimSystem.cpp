// The simulated machine's system facts (see SimSystem.h).
#include "platform/sim/SimSystem.h"

#include <cstring>

#include "winrules/PathText.h"

namespace sim {
namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table. LocalSystemTimeToFileTime checks this before
// it calls.
int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 1601 to the given date of the Gregorian calendar.
std::int64_t DaysSince1601(int year, int month, int day) {
  const std::int64_t y = year - 1601;
  // Counts the leap days of the years before this one. Since 1601 begins a 400-year cycle, the
  // plain divisions fit: 1604 has y = 3 and no leap day behind it yet, 1605 has y = 4 and one,
  // giving 1461 days.
  std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  // The first of a month adds nothing. 1 March 1604 is 1095 days for three years plus 31 and 29,
  // so 1155.
  return days + day - 1;
}

// The date and time of a count of seconds since 1 January 1601.
platform::SystemTime BrokenDown(std::int64_t seconds) {
  platform::SystemTime time;
  // Expects a count of zero or more. 90061 seconds are 1 day and 3661 seconds, so 01:01:01 on 2
  // January 1601, and the weekday is (1 + 1) % 7 = 2, a Tuesday with Sunday as 0.
  std::int64_t days = seconds / kSecondsPerDay;
  const std::int64_t inDay = seconds % kSecondsPerDay;
  time.hour = static_cast<int>(inDay / 3600);
  time.minute = static_cast<int>(inDay / 60 % 60);
  time.second = static_cast<int>(inDay % 60);
  time.dayOfWeek = static_cast<int>((days + 1) % 7);  // 1601-01-01: Monday
  time.year = 1601;
  for (;;) {
    const int length = IsLeapYear(time.year) ? 366 : 365;
    // What remains in days is the day within the year, counted from 0.
    if (days < length) break;
    days -= length;
    ++time.year;
  }
  time.month = 1;
  // Ends by December at the latest, because days is less than the length of the year.
  while (days >= DaysInMonth(time.year, time.month)) {
    days -= DaysInMonth(time.year, time.month);
    ++time.month;
  }
  time.day = static_cast<int>(days) + 1;
  return time;
}

}  // namespace

// The code page and the clock are kept by reference, so later changes to them show here at once,
// and both must outlive this object.
SimSystem::SimSystem(const winrules::CodePage& codePage, const SimClock& clock)
    : codePage_(codePage),
      clock_(clock),
      windowsDirectory_("C:\\WINDOWS"),
      systemDirectory_("C:\\WINDOWS\\system32"),
      moduleFileName_("C:\\Program Files\\Setup\\setup.exe"),
      commandLine_("\"C:\\Program Files\\Setup\\setup.exe\"") {
  version_.servicePack = "Service Pack 1";
}

bool SimSystem::GetVersionRecord(platform::VersionRecord* record) {
  // The caller's record is left as it was.
  if (versionFails_) return false;
  *record = version_;
  return true;
}

void SimSystem::SetEnvironmentVariable(const std::string& name,
                                       const std::string& value) {
  // The name is upper-cased here, on removal and on lookup, so "Path" and "PATH" are one variable
  // and a later value replaces the earlier one.
  environment_[winrules::UpperAscii(name)] = value;
}

void SimSystem::UnsetEnvironmentVariable(const std::string& name) {
  environment_.erase(winrules::UpperAscii(name));
}

// %NAME% is replaced by the variable's value; a name that is not defined
// stays as it was, percent signs included, and scanning goes on after its
// closing '%' ("%UNDEF%PATH%" stays whole); a lone '%' stays too.
std::uint32_t SimSystem::ExpandEnvironment(const std::string& source,
                                           char* destination,
                                           std::uint32_t size) {
  std::string out;
  std::size_t pos = 0;
  while (pos < source.size()) {
    const std::size_t open = source.find('%', pos);
    if (open == std::string::npos) {
      out += source.substr(pos);
      break;
    }
    out += source.substr(pos, open - pos);
    const std::size_t close = source.find('%', open + 1);
    if (close == std::string::npos) {
      out += source.substr(open);
      break;
    }
    const std::string name = source.substr(open + 1, close - open - 1);
    auto it = environment_.find(winrules::UpperAscii(name));
    // "%%" encloses an empty name and is copied as it stands.
    if (!name.empty() && it != environment_.end()) {
      // The value goes straight to the output and is not scanned again, so a '%' inside it stays.
      out += it->second;
      pos = close + 1;
    } else {
      out += source.substr(open, close - open + 1);
      pos = close + 1;
    }
  }
  // Counts the closing zero byte: with A set to "bc", "%A%x" becomes "bcx" and needs 4.
  const auto needed = static_cast<std::uint32_t>(out.size() + 1);
  // A buffer that is too small gets nothing, not a cut text. The needed size is returned either
  // way, so a caller can ask with a null destination first.
  if (destination != nullptr && size >= needed) {
    std::memcpy(destination, out.c_str(), needed);
  }
  return needed;
}

bool SimSystem::LocalSystemTimeToFileTime(const platform::SystemTime& local,
                                          platform::FileTime* utc) {
  // SYSTEMTIME's valid range: years 1601 to 30827.
  if (local.year < 1601 || local.year > 30827) return false;
  if (local.month < 1 || local.month > 12) return false;
  // Comes after the month check, since DaysInMonth relies on it. 29 February passes in leap years
  // alone.
  if (local.day < 1 || local.day > DaysInMonth(local.year, local.month))
    return false;
  if (local.hour < 0 || local.hour > 23 || local.minute < 0 ||
      local.minute > 59 || local.second < 0 || local.second > 59 ||
      local.milliseconds < 0 || local.milliseconds > 999) {
    return false;
  }
  // Local time is UTC plus the offset, so the offset is taken off: 01:00 at 60 minutes is 00:00
  // UTC. The day of the week is not looked at.
  const std::int64_t seconds =
      DaysSince1601(local.year, local.month, local.day) * kSecondsPerDay +
      local.hour * 3600 + local.minute * 60 + local.second -
      static_cast<std::int64_t>(utcOffsetMinutes_) * 60;
  const std::int64_t ticks =
      seconds * kTicksPerSecond +
      static_cast<std::int64_t>(local.milliseconds) * 10000;
  // A time just after the start of 1601 can fall before it in UTC: 00:30 on the first day at an
  // offset of 60 minutes is -1800 seconds. It is refused and *utc stays unchanged.
  if (ticks < 0) return false;
  *utc = static_cast<platform::FileTime>(ticks);
  return true;
}

// Byte order of the upper-cased texts: a text sorts before every longer
// text that begins with it, which is all the callers rely on.
int SimSystem::CompareTextIgnoreCase(const std::string& a,
                                     const std::string& b) {
  const std::string ua = winrules::UpperAscii(a);
  const std::string ub = winrules::UpperAscii(b);
  const std::size_t n = std::min(ua.size(), ub.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
    const auto ca = static_cast<unsigned char>(ua[i]);
    const auto cb = static_cast<unsigned char>(ub[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (ua.size() == ub.size()) return 0;
  return ua.size() < ub.size() ? -1 : 1;
}

platform::SystemTime SimSystem::LocalTimeNow() {
  const auto ticks = static_cast<std::int64_t>(clock_.now);
  platform::SystemTime time =
      BrokenDown(ticks / kTicksPerSecond +
                 static_cast<std::int64_t>(utcOffsetMinutes_) * 60);
  // Taken from the clock's ticks directly, because an offset of whole minutes cannot change the
  // fraction: 12345678 ticks are 1 second and 234 milliseconds.
  time.milliseconds = static_cast<int>(ticks % kTicksPerSecond / 10000);
  return time;
}

std::string SimSystem::ErrorText(platform::WinError error) {
  switch (error) {
    case platform::kErrFileNotFound:
      return "The system cannot find the file specified.";
    case platform::kErrPathNotFound:
      return "The system cannot find the path specified.";
    case platform::kErrAccessDenied:
      return "Access is denied.";
    case platform::kErrSharingViolation:
      return "The process cannot access the file because it is being used "
             "by another process.";
    case platform::kErrDiskFull:
      return "There is not enough space on the disk.";
    case platform::kErrCancelled:
      return "The operation was canceled by the user.";
    default:
      // Callers must be ready for an empty text.
      return std::string();
  }
}

platform::WinError SimSystem::AcquireNamedMutex(const std::string& name,
                                                platform::MutexHandle* handle) {
  // Checked first, so a name that is both denied and held gives kErrAccessDenied.
  if (deniedMutexes_.count(name) != 0) return platform::kErrAccessDenied;
  // A name this program already holds is refused as well; there is no count of repeated acquires.
  // *handle is not written on either failure.
  if (mutexes_.count(name) != 0) return platform::kErrAlreadyExists;
  *handle = ++nextMutex_;
  mutexes_[name] = *handle;
  return platform::kErrSuccess;
}

void SimSystem::ReleaseNamedMutex(platform::MutexHandle handle) {
  // The map is keyed by name, so the handle has to be searched for. A handle that is not found
  // changes nothing.
  for (auto it = mutexes_.begin(); it != mutexes_.end(); ++it) {
    if (it->second == handle) {
      mutexes_.erase(it);
      return;
    }
  }
}

bool SimSystem::NamedMutexExists(const std::string& name) {
  // A mutex this program may not open still exists, so denied names count.
  return mutexes_.count(name) != 0 || deniedMutexes_.count(name) != 0;
}

void SimSystem::HoldMutexElsewhere(const std::string& name, bool otherAccount) {
  // The two kinds differ in what AcquireNamedMutex answers: kErrAccessDenied for another account,
  // kErrAlreadyExists for the same one.
  if (otherAccount)
    deniedMutexes_.insert(name);
  else
    mutexes_[name] = 0;
}

void SimSystem::ForgetMutex(const std::string& name) {
  // Clears both kinds, so the caller need not know how the name was held.
  mutexes_.erase(name);
  deniedMutexes_.erase(name);
}

std::set<std::string> SimSystem::MutexesHeldHere() const {
  std::set<std::string> held;
  for (const auto& [name, handle] : mutexes_)
    if (handle != 0) held.insert(name);
  // Handles given out here start at 0x4001, so 0 is free to mark another process's mutex.
  return held;
}

}  // namespace sim
