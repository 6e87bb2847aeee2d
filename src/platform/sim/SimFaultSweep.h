// What the fault sweeps share: the state a run leaves on the machine, to be
// compared with a clean run's, and the loop that moves one fault through a
// run's operations. Callers: the fault-sweep tests of the setup program and
// the stub.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/SimFaults.h"
#include "platform/sim/SimMachine.h"

namespace sim {

// Every folder, file (with its content and attributes) and registry key and
// value (with type and bytes) of the machine, one line each, sorted: equal
// lists mean equal machines for an installer.
std::vector<std::string> MachineState(SimMachine& machine);

// The lines only one of two MachineState lists has, one per line, marked
// "- " (only in got) or "+ " (only in expected); empty for equal states.
std::string StateDifferences(const std::vector<std::string>& got,
                             const std::vector<std::string>& expected);

// The state without the lines that start with one of the prefixes: the
// files, keys and values that a run may leave different from a clean run's
// where a failure lets it go on without a word.
std::vector<std::string> StateOutside(const std::vector<std::string>& state,
                                      const std::vector<std::string>& prefixes);

// Calls run(at) for at = 1, 2, ... as long as the fault struck in the run
// before (run returns machine.Faults().Struck() of its machine); returns
// the number of runs in which it struck.
int SweepFault(const std::function<bool(int at)>& run);

}  // namespace sim
