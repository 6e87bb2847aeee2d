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
// group; false when no process was made.
bool StartProcess(const std::string& commandLine, int show);

// Starts "<program>" <parameters> (blanks trimmed) shown normally.
bool RunCommand(const std::string& program, const std::string& parameters);

// The shell's "OPEN" action on the file, owned by the desktop window.
void ShellOpen(const std::string& file);

// Starts the program with administrator rights (verb "runas"); empty
// parameters are passed as none at all. False when refused or failed, with
// the reason in *error when given (platform::kErrCancelled: the user
// refused the consent prompt).
bool RunElevated(const std::string& program, const std::string& parameters,
                 int show, platform::WinError* error = nullptr);

// Longest start block (program, ',', parameters) that RunAsShellUser takes.
constexpr std::size_t kShellStartBlockMax = 260;

// Starts the program as the desktop shell's user, so that an elevated caller
// doesn't hand its rights on. True when the desktop shell took the start;
// false, with nothing started, when the shell can't be reached or when
// program, ',' and parameters together are longer than kShellStartBlockMax.
bool RunAsShellUser(const std::string& program, const std::string& parameters);

}  // namespace sysutil
