// What every host tool's command line shares: --help and --version, the
// exit statuses, and the way a wrong command line is answered.
//
//   --help     the usage text on standard output, exit 0
//   --version  "NAME VERSION" on standard output, exit 0
//   wrong use  "NAME: what is wrong" and a pointer to --help on standard
//              error, exit 2
//   failure    "NAME: FILE: what failed" on standard error, exit 1
//
// Callers: the main() of pkgtool and, through HostToolMain.h, of sfxpack,
// sarnel-unzip and sfxbuild.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

enum ToolExit : int {
  kExitSuccess = 0,
  kExitFailure = 1,  // refused or failed; the message names the file
  kExitUsage = 2,    // the command line itself is wrong
};

struct TToolInfo {
  const char* name;
  const char* usage;  // the whole --help text, ending in a newline
};

// True when an argument is "--help" or "--version"; the answer is then
// printed and the tool ends with kExitSuccess.
bool AnswerHelpOrVersion(const std::vector<std::string>& arguments,
                         const TToolInfo& tool);

// Prints a wrong-usage message and returns kExitUsage.
int UsageError(const TToolInfo& tool, const std::string& message);

// Thrown by a tool's option parser; main() answers it with UsageError.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tools
