// A whole simulated Windows machine behind the platform interface: files,
// registry, system facts, shell and user interface, all in memory. Every
// module's native tests install one (see tests/support/SimTestFixture.h) and
// then drive the real code paths against it.
//
// Each service accessor returns the sim's own class, so a test reaches the
// platform calls and the test-facing API (seeding, inspection, scripts,
// faults) through the same object:
//   machine.Files().PutFile("C:\\a\\b.txt", "data");
//   machine.Reg().StringValue(platform::kHkeyLocalMachine, "SOFTWARE\\X", "v");
//   machine.Ui().QueueMessageBoxAnswer(platform::kIdYes);
#pragma once

#include "platform/Platform.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimFaults.h"
#include "platform/sim/SimFiles.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimShell.h"
#include "platform/sim/SimSystem.h"
#include "platform/sim/SimUi.h"

namespace sim {

class SimMachine : public platform::Platform {
 public:
  // Drive C: with nothing on it, empty registry roots, the SimSystem
  // defaults. The folders that SimSystem names are not made: tests that
  // want them call MakeStandardFolders.
  SimMachine();

  SimFiles& Files() override { return files_; }
  SimRegistry& Reg() override { return registry_; }
  SimSystem& Sys() override { return system_; }
  SimShell& Shl() override { return shell_; }
  SimUi& Ui() override { return ui_; }
  // The fault the sweeps inject into files, registry and program starts.
  SimFaultPlan& Faults() { return faults_; }

  // Creates the Windows and system folders that Sys() names.
  void MakeStandardFolders();
  // The time stamped on files and keys from now on.
  void SetClock(platform::FileTime now) { clock_.now = now; }
  platform::FileTime Clock() const { return clock_.now; }
  // The ANSI code page that paths are read in, by its number (932 for
  // Japanese); 1252 until set.
  void SetAnsiCodePage(std::uint32_t number) {
    codePage_ = winrules::CodePage::ForNumber(number);
  }

 private:
  SimClock clock_;
  winrules::CodePage codePage_;
  SimFaultPlan faults_;
  SimFiles files_;
  SimRegistry registry_;
  SimSystem system_;
  SimUi ui_;
  SimShell shell_;
};

}  // namespace sim
