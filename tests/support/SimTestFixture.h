// The GoogleTest fixture every module's tests start from: a fresh simulated
// machine with drive C:, the Windows folder "C:\WINDOWS" and the system
// folder "C:\WINDOWS\system32", installed as the process-wide platform for
// the test's duration, and every other piece of process-wide state as a
// fresh process has it (before the test and again after it), so that no
// test depends on the ones that ran before. A message box that appears
// during a passive or quiet run, or a window during a quiet one, fails the
// test. Link platform_sim_testing to use it.
#pragma once

#include <gtest/gtest.h>

#include "platform/sim/SimMachine.h"

namespace sim {

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  SimFiles& files() { return machine.Files(); }
  SimRegistry& reg() { return machine.Reg(); }
  SimSystem& sys() { return machine.Sys(); }
  SimShell& shell() { return machine.Shl(); }
  SimUi& ui() { return machine.Ui(); }

  SimMachine machine;
};

}  // namespace sim
