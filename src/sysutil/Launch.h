// Starting programs and opening documents. Used by the setup program
// (RunCommand or RunAsShellUser for the installed application, ShellOpen for
// the read-me) and by the stub (RunCommand or RunElevated for setup). None of
// them waits for the started program.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Platform.h"

namespace sysutil {

// CreateProcess with the command line, shown as given, in a new process
// group: kErrSuccess, or why no process was made. With process given, the
// new process's handle, to wait for (platform::Shell::WaitForProcessExit).
platform::WinError StartProcess(const std::string& commandLine, int show,
                                platform::ProcessHandle* process = nullptr);

// Starts "<program>" <parameters> (blanks trimmed) shown normally, as
// StartProcess does; RunCommand says only whether it started.
platform::WinError StartCommand(const std::string& program,
                                const std::string& parameters,
                                platform::ProcessHandle* process = nullptr);
bool RunCommand(const std::string& program, const std::string& parameters);

// The shell's "OPEN" action on the file, owned by the desktop window.
void ShellOpen(const std::string& file);

// Starts the program with administrator rights (verb "runas"); empty
// parameters are passed as none at all: kErrSuccess, or why nothing started
// (platform::kErrCancelled: the user refused the consent prompt). With
// process given, the started process's handle. RunElevated says only
// whether it started.
platform::WinError StartElevated(const std::string& program,
                                 const std::string& parameters, int show,
                                 platform::ProcessHandle* process = nullptr);
bool RunElevated(const std::string& program, const std::string& parameters,
                 int show);

// Longest start block (program, ',', parameters) that RunAsShellUser takes.
constexpr std::size_t kShellStartBlockMax = 260;

// Starts the program as the desktop shell's user, so that an elevated caller
// doesn't hand its rights on. True when the desktop shell took the start;
// false, with nothing started, when the shell can't be reached or when
// program, ',' and parameters together are longer than kShellStartBlockMax.
bool RunAsShellUser(const std::string& program, const std::string& parameters);

}  // namespace sysutil
