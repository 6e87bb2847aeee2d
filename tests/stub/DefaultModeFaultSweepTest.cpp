// The fault sweep over the stub's default mode: a whole run repeated with one
// fault at its 1st, 2nd, ... operation of a kind (disk full, write refused,
// file locked, read failing, key refusing writes, process that can't start)
// until the run has no further operation of that kind, each on a fresh
// machine. Machines are compared after the next logon has run the RunOnce
// clean-up, which takes the package folder with whatever temporary files
// were left in it. After each run: a machine that differs from a clean
// run's in more than the stub's own Uninstall entry (a registry value whose
// failure goes unreported) shows a box; the setup program is started only from a whole
// package folder, and when it is not started a box says why; the stub's
// file is unchanged; a clean run on the same machine then does exactly what
// it does on a fresh one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StubFixture.h"
#include "platform/sim/SimFaultSweep.h"
#include "stub/StubMain.h"
#include "sysutil/CommandLine.h"

namespace {

using sim::FaultKind;

constexpr const char* kStub = "C:\\Downloads\\Package.exe";
constexpr const char* kPackageFolder = "C:\\WINDOWS\\TEMP\\Package\\";
constexpr const char* kRunOnce =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
const std::vector<std::string> kMayGoOnWithout = {
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\sarnel_"
    "stub"};

const FaultKind kKinds[] = {
    FaultKind::kDiskFull,         FaultKind::kWriteRefused,
    FaultKind::kFileLocked,       FaultKind::kReadFails,
    FaultKind::kKeyRefusesWrites, FaultKind::kProcessFails};

const std::vector<std::pair<std::string, std::string>> kMembers = {
    {"SETUP.EXE", "the setup program"},
    {"setup.pkg", std::string(20000, 'p')},
    {"Docs/ReadMe.rtf", "{\\rtf1}"}};

// One run's machine: the stub tests' fixture, set up and torn down by the
// sweep itself, once per run.
class SweepMachine : public stubtest::StubTest {
 public:
  SweepMachine() {
    SetUp();
    stub_ = PackedStub(stubtest::FakeImage(3000), stubtest::ZipOf(kMembers));
    files().PutFile(kStub, stub_);
  }
  ~SweepMachine() override { TearDown(); }
  void TestBody() override {}

  int RunStub() { return Run(kStub); }
  // The machine after the next logon, whose RunOnce values Windows deletes
  // and then runs.
  std::vector<std::string> StateAfterLogon() {
    for (const std::string& name :
         reg().ValueNames(platform::kHkeyLocalMachine, kRunOnce)) {
      const std::string command =
          *reg().StringValue(platform::kHkeyLocalMachine, kRunOnce, name);
      reg().RemoveValue(platform::kHkeyLocalMachine, kRunOnce, name);
      const std::string program =
          sysutil::SplitCommandArguments("x " + command).at(0);
      if (!files().FileExists(program)) continue;
      sys().SetModuleFileName(program);
      sys().SetCommandLine(command);
      stub::RunStub();
    }
    return sim::MachineState(machine);
  }
  bool StubUnchanged() { return files().FileContent(kStub) == stub_; }
  std::size_t Boxes() { return ui().MessageBoxes().size(); }
  // Whether the last run started the setup program, and from a package
  // folder holding every member whole.
  bool SetupStarted(std::size_t launchesBefore) {
    const auto& launches = shell().Launches();
    for (std::size_t i = launchesBefore; i < launches.size(); ++i)
      if (launches[i].succeeded) return true;
    return false;
  }
  bool PackageWhole() {
    for (const auto& [name, content] : kMembers) {
      std::string path = std::string(kPackageFolder) + name;
      for (char& c : path)
        if (c == '/') c = '\\';
      if (files().FileContent(path) != content) return false;
    }
    return true;
  }
  std::size_t Launches() { return shell().Launches().size(); }
  sim::SimFaultPlan& Faults() { return machine.Faults(); }

 private:
  std::string stub_;
};

TEST(DefaultModeFaultSweep,
     FailsVisiblyStartsSetupOnlyWhenWholeAndTheNextRunRepairs) {
  std::vector<std::string> clean;
  {
    SweepMachine machine;
    ASSERT_EQ(machine.RunStub(), 0);
    ASSERT_TRUE(machine.SetupStarted(0));
    clean = machine.StateAfterLogon();
  }
  int runs = 0;
  for (const FaultKind kind : kKinds) {
    runs += sim::SweepFault([&](int at) {
      SweepMachine run;
      run.Faults().Arm(kind, at);
      const int exitCode = run.RunStub();
      run.Faults().Disarm();
      if (!run.Faults().Struck()) return false;
      SCOPED_TRACE(run.Faults().Describe());
      EXPECT_TRUE(!run.SetupStarted(0) || run.PackageWhole())
          << "started the setup program from an incomplete package folder";
      EXPECT_TRUE(run.SetupStarted(0) || run.Boxes() > 0)
          << "neither started the setup program nor said why";
      const std::string differences = sim::StateDifferences(
          sim::StateOutside(run.StateAfterLogon(), kMayGoOnWithout),
          sim::StateOutside(clean, kMayGoOnWithout));
      EXPECT_TRUE(differences.empty() || run.Boxes() > 0)
          << "showed nothing, but differs from a clean run in:\n"
          << differences;
      EXPECT_TRUE(exitCode == 0 || run.Boxes() > 0);
      EXPECT_TRUE(run.StubUnchanged());

      const std::size_t boxes = run.Boxes();
      const std::size_t launches = run.Launches();
      EXPECT_EQ(run.RunStub(), 0);
      EXPECT_EQ(run.Boxes(), boxes) << "the clean run after it showed a box";
      EXPECT_TRUE(run.SetupStarted(launches));
      EXPECT_EQ(sim::StateDifferences(run.StateAfterLogon(), clean), "");
      return true;
    });
  }
  std::printf("stub default mode: %d runs with a fault\n", runs);
}

}  // namespace
