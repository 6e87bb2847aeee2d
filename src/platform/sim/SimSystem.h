// The simulated machine's system facts: folders, the running program's name
// and command line, the version record, environment variables, the time
// zone and text comparison. SimMachine owns one; tests reach it through
// SimMachine::Sys().
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/Platform.h"

namespace sim {

class SimSystem : public platform::System {
 public:
  // The machine's ANSI code page, which the machine owns and sets.
  explicit SimSystem(const winrules::CodePage& codePage);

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

 private:
  const winrules::CodePage& codePage_;
  std::string windowsDirectory_;
  std::string systemDirectory_;
  std::string moduleFileName_;
  std::string commandLine_;
  platform::VersionRecord version_;
  bool versionFails_ = false;
  std::map<std::string, std::string> environment_;  // upper-cased name
  int utcOffsetMinutes_ = 0;
};

}  // namespace sim
