// Wires the simulated machine's services together (see SimMachine.h).
#include "platform/sim/SimMachine.h"

namespace sim {

SimMachine::SimMachine()
    : files_(clock_, faults_, codePage_),
      registry_(clock_, faults_, codePage_),
      system_(codePage_, clock_),
      shell_(files_, system_, ui_, faults_) {}

void SimMachine::MakeStandardFolders() {
  files_.PutFolder(system_.WindowsDirectory());
  files_.PutFolder(system_.SystemDirectory());
}

}  // namespace sim
