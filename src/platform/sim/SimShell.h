// The simulated machine's process starts, shell calls, shortcuts and other
// programs' top-level windows. Nothing is ever run: every start is recorded
// and answered as Windows would (by default a start fails when its program
// file is missing). SimMachine owns one; tests reach it through
// SimMachine::Shl().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sim/SimFaults.h"

namespace sim {

class SimFiles;
class SimSystem;
class SimUi;

enum class LaunchKind {
  kCreateProcess,   // CreateProcessWithCommandLine
  kWinExec,         // WinExecCommand
  kShellExecute,    // ShellExecuteVerb
  kShellExecuteEx,  // ShellExecuteExtended
  kShellDispatch,   // ShellDispatchExecute
};

// One recorded start. Fields that a kind does not have stay empty.
struct Launch {
  LaunchKind kind = LaunchKind::kCreateProcess;
  std::string commandLine;  // kCreateProcess, kWinExec
  int show = platform::kSwShowNormal;
  std::uint32_t creationFlags = 0;   // kCreateProcess
  platform::WindowHandle owner = 0;  // kShellExecute(Ex)
  std::uint32_t mask = 0;            // kShellExecuteEx
  std::string verb;                  // kShellExecute(Ex)
  std::string file;                  // the shell kinds: file or program
  bool hasParameters = false;        // false: a null pointer was passed
  std::string parameters;
  std::string directory;  // kShellExecute
  bool succeeded = false;
};

enum class LaunchPolicy {
  kRequireProgramFile,  // fail, as Windows does, when the file is missing
  kAlwaysSucceed,
  kAlwaysFail,
};

// HRESULTs SaveShellLink gives.
constexpr std::int32_t kHresultNotInitialized =
    static_cast<std::int32_t>(0x800401F0u);  // CO_E_NOTINITIALIZED
constexpr std::int32_t kHresultPathNotFound =
    static_cast<std::int32_t>(0x80070003u);  // from ERROR_PATH_NOT_FOUND
constexpr std::int32_t kHresultAccessDenied =
    static_cast<std::int32_t>(0x80070005u);  // from ERROR_ACCESS_DENIED

class SimShell : public platform::Shell {
 public:
  SimShell(SimFiles& files, SimSystem& system, SimUi& ui, SimFaultPlan& faults);

  // --- platform::Shell ---------------------------------------------------------
  platform::WinError CreateProcessWithCommandLine(
      const std::string& commandLine, int show, std::uint32_t creationFlags,
      platform::ProcessHandle* process) override;
  std::uint32_t WinExecCommand(const std::string& commandLine,
                               int show) override;
  std::intptr_t ShellExecuteVerb(platform::WindowHandle owner,
                                 const std::string& verb,
                                 const std::string& file,
                                 const std::string& parameters,
                                 const std::string& directory,
                                 int show) override;
  platform::WinError ShellExecuteExtended(
      const platform::ShellExecuteRequest& request,
      platform::ProcessHandle* process) override;
  platform::WinError WaitForProcessExit(platform::ProcessHandle process,
                                        std::uint32_t* exitCode) override;
  bool ShellDispatchExecute(const std::string& program,
                            const std::string& parameters) override;
  std::int32_t SaveShellLink(const platform::ShellLink& link,
                             const std::string& path) override;
  platform::WindowHandle FindTopWindow(const std::string& className,
                                       const std::string& title) override;
  bool InitializeOle() override;
  void UninitializeOle() override;

  // --- Test API ---------------------------------------------------------------
  const std::vector<Launch>& Launches() const { return launches_; }
  // Applies to the process and shell-execute kinds (default
  // kRequireProgramFile); ShellDispatchExecute follows the desktop switch.
  void SetLaunchPolicy(LaunchPolicy policy) { policy_ = policy; }
  // Whether the desktop shell can be reached (default true).
  void SetDesktopShellReachable(bool reachable) {
    desktopReachable_ = reachable;
  }
  // Whether the user refuses the consent prompt of a "runas" start (default
  // false): the start then fails with kErrCancelled.
  void SetConsentRefused(bool refused) { consentRefused_ = refused; }
  // What a started process does, run at once by every start that succeeds
  // (process and shell-execute kinds): its exit code. Without one, every
  // process ends with 0 and does nothing.
  void SetProgramRunner(std::function<std::uint32_t(const Launch&)> runner) {
    runner_ = std::move(runner);
  }
  // Process handles given out and not yet waited for.
  std::size_t OpenProcessCount() const { return processes_.size(); }

  // The link a SaveShellLink wrote at the path; nullopt when the file is
  // missing or is not such a link.
  std::optional<platform::ShellLink> ReadShellLink(const std::string& path);

  // Another program's top-level window, found by FindTopWindow until removed.
  platform::WindowHandle AddTopWindow(const std::string& className,
                                      const std::string& title);
  void RemoveTopWindow(platform::WindowHandle window);

  // InitializeOle returns false from now on (it still counts).
  void SetOleFails(bool fails) { oleFails_ = fails; }
  int OleInitCount() const { return oleInits_; }
  int OleUninitCount() const { return oleUninits_; }

 private:
  struct TopWindow {
    platform::WindowHandle handle;
    std::string className;
    std::string title;
  };

  bool Allowed(const std::string& programFile);
  // False when the fault plan refuses this start.
  bool FaultLetsStart(const std::string& what);
  std::string ProgramFileOf(const std::string& commandLine);
  std::string ResolveProgram(const std::string& name,
                             const std::string& directory, bool addExe);
  // Records the start; a successful one runs, and gives its handle when
  // asked for one.
  void Record(const Launch& launch, platform::ProcessHandle* process);

  SimFiles& files_;
  SimFaultPlan& faults_;
  SimSystem& system_;
  SimUi& ui_;
  std::vector<Launch> launches_;
  LaunchPolicy policy_ = LaunchPolicy::kRequireProgramFile;
  bool desktopReachable_ = true;
  std::vector<TopWindow> topWindows_;
  platform::WindowHandle nextTopWindow_ = 0x30000;
  bool oleFails_ = false;
  bool consentRefused_ = false;
  std::function<std::uint32_t(const Launch&)> runner_;
  std::map<platform::ProcessHandle, std::uint32_t> processes_;  // exit codes
  platform::ProcessHandle nextProcess_ = 0x5000;
  int oleDepth_ = 0;  // successful inits not yet matched by an uninit
  int oleInits_ = 0;
  int oleUninits_ = 0;
};

}  // namespace sim
