// The simulated machine's system facts: folders, the running program's name
// and command line, the version record, environment variables, the time
// zone and text comparison. SimMachine owns one; tests reach it through
// SimMachine::Sys().
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/Platform.h"
#include "platform/sim/SimClock.h"

namespace sim {

class SimSystem : public platform::System {
 public:
  // The machine's ANSI code page and clock, which the machine owns and sets.
  SimSystem(const winrules::CodePage& codePage, const SimClock& clock);

  // --- platform::System -----------------------------------------------------
  std::string WindowsDirectory() override { return windowsDirectory_; }
  std::string SystemDirectory() override { return systemDirectory_; }
  std::string ModuleFileName() override { return moduleFileName_; }
  std::string CommandLine() override { return commandLine_; }
  bool GetVersionRecord(platform::VersionRecord* record) override;
  std::uint32_t ExpandEnvironment(const std::string& source, char* destination,
                                  std::uint32_t size) override;
  bool LocalSystemTimeToFileTime(const platform::SystemTime& local,
                                 platform::FileTime* utc) override;
  int CompareTextIgnoreCase(const std::string& a,
                            const std::string& b) override;
  const winrules::CodePage& AnsiCodePage() override { return codePage_; }
  // The clock's time in the machine's time zone.
  platform::SystemTime LocalTimeNow() override;
  bool IsElevated() override { return elevated_; }
  // The texts of the codes the programs meet; "" for the others.
  std::string ErrorText(platform::WinError error) override;
  platform::WinError AcquireNamedMutex(const std::string& name,
                                       platform::MutexHandle* handle) override;
  void ReleaseNamedMutex(platform::MutexHandle handle) override;
  bool NamedMutexExists(const std::string& name) override;

  // --- Test API ---------------------------------------------------------------
  // Defaults: "C:\WINDOWS", "C:\WINDOWS\system32",
  // "C:\Program Files\Setup\setup.exe" and a command line of that path in
  // quotes; the version record's defaults (Windows 7 SP1).
  void SetWindowsDirectory(const std::string& path) {
    windowsDirectory_ = path;
  }
  void SetSystemDirectory(const std::string& path) { systemDirectory_ = path; }
  void SetModuleFileName(const std::string& path) { moduleFileName_ = path; }
  void SetCommandLine(const std::string& line) { commandLine_ = line; }
  void SetVersionRecord(const platform::VersionRecord& record) {
    version_ = record;
  }
  // GetVersionRecord then returns false.
  void SetVersionRecordFails(bool fails) { versionFails_ = fails; }
  // Names compare without regard to case, as Windows does.
  void SetEnvironmentVariable(const std::string& name,
                              const std::string& value);
  void UnsetEnvironmentVariable(const std::string& name);
  // Local time = UTC + this many minutes (60 for Central Europe in winter).
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }
  // Whether the running program has administrator rights (default true).
  void SetElevated(bool elevated) { elevated_ = elevated; }
  // Another process holds the named mutex (of this account, or with
  // otherAccount of one this program may not open) until ForgetMutex.
  void HoldMutexElsewhere(const std::string& name, bool otherAccount = false);
  void ForgetMutex(const std::string& name);
  // The named mutexes this program holds now.
  std::set<std::string> MutexesHeldHere() const;

 private:
  const winrules::CodePage& codePage_;
  const SimClock& clock_;
  std::string windowsDirectory_;
  std::string systemDirectory_;
  std::string moduleFileName_;
  std::string commandLine_;
  platform::VersionRecord version_;
  bool versionFails_ = false;
  std::map<std::string, std::string> environment_;  // upper-cased name
  int utcOffsetMinutes_ = 0;
  bool elevated_ = true;
  // Held mutexes by name (names compare exactly, as Windows compares them):
  // the holding handle, or 0 for another process's.
  std::map<std::string, platform::MutexHandle> mutexes_;
  std::set<std::string> deniedMutexes_;
  platform::MutexHandle nextMutex_ = 0x4000;
};

}  // namespace sim
