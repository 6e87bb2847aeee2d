// Program launching; see Launch.h.
#include "sysutil/Launch.h"

#include "platform/Platform.h"
#include "winrules/PathText.h"

namespace sysutil {
namespace {
// CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS.
constexpr std::uint32_t kStartFlags = 0x200 | 0x20;
// SEE_MASK_FLAG_NO_UI | SEE_MASK_DOENVSUBST: no error box of the shell's own.
constexpr std::uint32_t kElevatedMask = 0x400 | 0x200;
}  // namespace

platform::WinError StartProcess(const std::string& commandLine, int show,
                                platform::ProcessHandle* process) {
  return platform::Shl().CreateProcessWithCommandLine(commandLine, show,
                                                      kStartFlags, process);
}

platform::WinError StartCommand(const std::string& program,
                                const std::string& parameters,
                                platform::ProcessHandle* process) {
  return StartProcess(winrules::TrimBlanks("\"" + program + "\" " + parameters),
                      platform::kSwShowNormal, process);
}

bool RunCommand(const std::string& program, const std::string& parameters) {
  return StartCommand(program, parameters) == platform::kErrSuccess;
}

void ShellOpen(const std::string& file) {
  platform::Shl().ShellExecuteVerb(platform::Ui().DesktopWindow(), "OPEN", file,
                                   std::string(), std::string(),
                                   platform::kSwShowNormal);
}

platform::WinError StartElevated(const std::string& program,
                                 const std::string& parameters, int show,
                                 platform::ProcessHandle* process) {
  platform::ShellExecuteRequest request;
  request.mask = kElevatedMask;
  request.owner = 0;
  request.verb = "runas";
  request.file = program;
  request.hasParameters = !parameters.empty();
  request.parameters = parameters;
  request.show = show;
  return platform::Shl().ShellExecuteExtended(request, process);
}

bool RunElevated(const std::string& program, const std::string& parameters,
                 int show) {
  return StartElevated(program, parameters, show) == platform::kErrSuccess;
}

bool RunAsShellUser(const std::string& program, const std::string& parameters) {
  // The start block's limit (program ',' parameters) stays, but program and
  // parameters travel apart: a comma in the install folder is part of the
  // program path.
  if (program.size() + 1 + parameters.size() > kShellStartBlockMax)
    return false;
  // Where the desktop shell is out of reach nothing is started: a start from
  // here would hand the caller's elevated rights on.
  return platform::Shl().ShellDispatchExecute(program, parameters);
}

}  // namespace sysutil
