// The exit codes of both programs, as deployment tools read them. The stub
// that waits for the setup program ends with the setup program's code.
// Documented in the README ("Deploying").
#pragma once

namespace sysutil {

enum TExitCode : int {
  kExitSuccess = 0,
  // The stub could not copy its archive out (an I/O error), or read its
  // archive position field or the TEMP value; its error box names it.
  kExitStubError = 1,
  // The application runs: its files are in use (ERROR_SHARING_VIOLATION).
  kExitApplicationRunning = 32,
  kExitBadCommandLine = 87,  // ERROR_INVALID_PARAMETER
  kExitCancelled = 1602,     // ERROR_INSTALL_USEREXIT
  kExitFailed = 1603,        // ERROR_INSTALL_FAILURE
  kExitAnotherRun = 1618,    // ERROR_INSTALL_ALREADY_RUNNING
};

}  // namespace sysutil
