// What both programs do around their work: opening the run (its style from
// the switches, its log and the log's first line), answering what ends it
// before any work (an unknown switch, /?, another run of the product
// holding its mutex), and closing it with the exit code as the log's last
// line. Callers: the setup program's entry and the stub's default mode.
#pragma once

#include <string>

#include "sysutil/DeploySwitches.h"
#include "sysutil/ExitCodes.h"

namespace sysutil {

// Sets the run style, opens the log (/log=, or the default one) under the
// program's name and writes its first line.
void BeginRun(const TDeploySwitches& switches, const std::string& program,
              const std::string& version);

// Whether the switches alone end the run, with its exit code in *code (87
// for an unknown switch, 0 after the list of switches).
bool AnswerSwitchesAlone(const TDeploySwitches& switches, TExitCode* code);

// Says that another installation or removal is running; returns 1618.
TExitCode RefuseAnotherRun();

// Logs the exit code, closes the log and returns the code.
TExitCode EndRun(TExitCode code);

}  // namespace sysutil
