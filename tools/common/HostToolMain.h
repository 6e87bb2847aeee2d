// The whole main() of a host tool whose command line parses into one record
// and whose work runs on the Linux platform with the engine's message boxes
// recorded: --help, --version and a wrong command line are answered
// (ToolCommandLine.h), then the work runs with the platform installed, and
// a failure it throws is printed as "NAME: what" with exit status 1.
//
// Callers: the main() of sfxpack, sfxbuild and sarnel-unzip.
#pragma once

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "common/RecordingPlatform.h"
#include "common/ToolCommandLine.h"

namespace tools {

template <typename TOptions>
int RunHostTool(int argc, char** argv, const TToolInfo& tool,
                TOptions (*parse)(const std::vector<std::string>&),
                int (*run)(const TOptions&, const TRecordingPlatform&)) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (AnswerHelpOrVersion(arguments, tool)) return kExitSuccess;
  TOptions options;
  try {
    options = parse(arguments);
  } catch (const EUsageError& error) {
    return UsageError(tool, error.what());
  }
  TRecordingPlatform machine(argc, argv);
  platform::Install(&machine);
  int code = kExitFailure;
  try {
    code = run(options, machine);
  } catch (const std::exception& error) {
    std::cerr << tool.name << ": " << error.what() << "\n";
  }
  platform::Install(nullptr);
  return code;
}

}  // namespace tools
