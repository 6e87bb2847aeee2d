// The shared command-line conventions of the host tools (ToolCommandLine.h).
#include "common/ToolCommandLine.h"

#include <iostream>

namespace tools {

// Handles the command lines that end a tool before its work: help or version text goes to standard
// output, a usage error to standard error.
bool AnswerHelpOrVersion(const std::vector<std::string>& arguments,
                         const TToolInfo& tool) {
  for (const std::string& argument : arguments) {
    if (argument == "--help") {
      std::cout << tool.usage;
      return true;
    }
  }
  // A second pass, so --help wins wherever it stands: "--version --help" prints the usage text.
  for (const std::string& argument : arguments) {
    if (argument == "--version") {
      std::cout << tool.name << ' ' << INSTALLER_TOOLS_VERSION << '\n';
      return true;
    }
  }
  return false;
}

int UsageError(const TToolInfo& tool, const std::string& message) {
  std::cerr << tool.name << ": " << message << "\n"
            << "Try '" << tool.name << " --help'.\n";
  return kExitUsage;
}

}  // namespace tools
