// What both programs answer before any work, each with its log line and,
// unless unattended, its box: an unknown switch, the switch list asked for
// with /?, and another run of the product holding its mutex.
// Callers: the setup program's entry and the stub's default mode.
#pragma once

#include "sysutil/DeploySwitches.h"
#include "sysutil/ExitCodes.h"

namespace sysutil {

// Whether the switches alone end the run, with its exit code in *code (87
// for an unknown switch, 0 after the list of switches).
bool AnswerSwitchesAlone(const TDeploySwitches& switches, TExitCode* code);

// Says that another installation or removal is running; returns 1618.
TExitCode RefuseAnotherRun();

}  // namespace sysutil
