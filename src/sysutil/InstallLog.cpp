// The run's log (see InstallLog.h).
#include "sysutil/InstallLog.h"

#include "sysutil/EnvironmentVars.h"
#include "sysutil/WindowsVersion.h"
#include "winrules/PathText.h"

namespace sysutil {
namespace {

struct TLog {
  platform::FileSystem* files = nullptr;
  platform::FileHandle file = platform::kInvalidFile;
  std::string path;
  std::string program;
};

TLog& TheLog() {
  static TLog log;
  return log;
}

std::string TwoDigits(int value) {
  return winrules::DecimalPadded(static_cast<std::uint32_t>(value), 2);
}

std::string Stamp(const platform::SystemTime& time, const char* dateSeparator,
                  const char* middle, const char* timeSeparator) {
  return std::to_string(time.year) + dateSeparator + TwoDigits(time.month) +
         dateSeparator + TwoDigits(time.day) + middle + TwoDigits(time.hour) +
         timeSeparator + TwoDigits(time.minute) + timeSeparator +
         TwoDigits(time.second);
}

// The system's text of an error for a log line: "error 5 (Access is
// denied.)".
std::string DescribeError(platform::WinError error) {
  const std::string text = platform::Sys().ErrorText(error);
  return "error " + std::to_string(error) +
         (text.empty() ? std::string() : " (" + text + ")");
}

}  // namespace

void StartLog(const std::string& path, const std::string& program) {
  StopLog();
  TLog& log = TheLog();
  log.program = program;
  if (path.empty()) return;
  platform::FileSystem& files = platform::Files();
  // Shared for reading and appending: the other program of the run writes
  // to it too, and a user may read it meanwhile.
  if (files.Open(path, platform::kAccessAppend,
                 platform::kShareRead | platform::kShareWrite,
                 platform::Disposition::kOpenAlways,
                 &log.file) != platform::kErrSuccess) {
    log.file = platform::kInvalidFile;
    return;
  }
  log.files = &files;
  log.path = path;
}

void StopLog() {
  TLog& log = TheLog();
  if (log.file != platform::kInvalidFile) log.files->Close(log.file);
  log = TLog();
}

std::string LogPath() { return TheLog().path; }

void Log(const std::string& text) {
  TLog& log = TheLog();
  if (log.file == platform::kInvalidFile) return;
  // Milliseconds too: the log is where a run's time is seen going.
  const platform::SystemTime now = platform::Sys().LocalTimeNow();
  const std::string line =
      Stamp(now, "-", " ", ":") + "." +
      winrules::DecimalPadded(static_cast<std::uint32_t>(now.milliseconds), 3) +
      " " + log.program + ": " + text + "\r\n";
  std::uint32_t done = 0;
  if (log.files->Write(log.file, line.data(),
                       static_cast<std::uint32_t>(line.size()),
                       &done) != platform::kErrSuccess) {
    // A full disk or a file gone away: the rest of the run goes on without.
    StopLog();
  }
}

void LogError(const std::string& what, platform::WinError error) {
  Log(what + ": " + DescribeError(error));
}

void LogRunStart(const std::string& version) {
  platform::System& system = platform::Sys();
  platform::VersionRecord record;
  std::string windows = std::to_string(GetWindowsVersionCode());
  if (system.GetVersionRecord(&record)) {
    windows += " (" + std::to_string(record.major) + "." +
               std::to_string(record.minor) + " build " +
               std::to_string(record.build) + ")";
  }
  Log("started " + system.ModuleFileName() + ", version " + version +
      "; command line: " + system.CommandLine() + "; Windows version code " +
      windows + "; elevated: " + (system.IsElevated() ? "yes" : "no"));
}

void LogIfError(const std::string& what, platform::WinError error) {
  if (error != platform::kErrSuccess) LogError(what, error);
}

std::string DefaultLogPath() {
  std::string temp = "%TEMP%";
  // An unset TEMP stays "%TEMP%": the log then has no folder to go to.
  if (!ExpandEnvVars(temp) || temp.empty() || temp == "%TEMP%")
    return std::string();
  return winrules::IncludeTrailingSlash(temp, platform::Sys().AnsiCodePage()) +
         "Veltane Setup " + Stamp(platform::Sys().LocalTimeNow(), "", "-", "") +
         ".log";
}

}  // namespace sysutil
