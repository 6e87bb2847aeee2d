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
#include "sysutil/ExitCodes.h"
#include "winrules/PathText.h"

namespace {

using sim::FaultKind;

constexpr const char* kStub = "C:\\Downloads\\Package.exe";
constexpr const char* kPackageFolder = "C:\\WINDOWS\\TEMP\\Package\\";
constexpr const char* kRunOnce =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr const char* kLog =
    "C:\\WINDOWS\\TEMP\\Veltane Setup 20010101-000000.log";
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
    // Every Windows has them; a run that takes its values back leaves them.
    for (const char* key :
         {kRunOnce, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"})
      reg().PutKey(platform::kHkeyLocalMachine, key);
    stub_ = PackedStub(stubtest::FakeImage(3000), stubtest::ZipOf(kMembers));
    files().PutFile(kStub, stub_);
  }
  ~SweepMachine() override { TearDown(); }
  void TestBody() override {}

  int RunStub() { return Run(kStub); }
  // A deployment tool's run, logging into the temporary folder.
  int RunQuietly() {
    sys().SetEnvironmentVariable("TEMP", "C:\\WINDOWS\\TEMP");
    return Run(kStub, "/quiet");
  }
  std::string Log() { return files().FileContent(kLog).value_or(""); }
  std::vector<std::string> StateOutsideLog() {
    return sim::StateOutside(sim::MachineState(machine), {kLog});
  }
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

// An unattended run that meets a fault ends with 1603 and takes back what it
// left (package folder, remover copy, RunOnce value, its own Uninstall
// entry), so that the deployment tool's retry starts clean, and its log
// names the operation that failed and its error. Only a fault in the log
// itself, which never changes the run, or one that a later step makes good,
// lets it end as a clean run does.
TEST(DefaultModeFaultSweep, UnattendedRunFailsWholeAndTakesBackWhatItLeft) {
  std::vector<std::string> clean;
  {
    SweepMachine machine;
    ASSERT_EQ(machine.RunQuietly(), 0);
    clean = machine.StateOutsideLog();
  }
  int runs = 0;
  for (const FaultKind kind : kKinds) {
    runs += sim::SweepFault([&](int at) {
      SweepMachine run;
      const std::vector<std::string> before = run.StateOutsideLog();
      run.Faults().Arm(kind, at);
      const int code = run.RunQuietly();
      run.Faults().Disarm();
      if (!run.Faults().Struck()) return false;
      SCOPED_TRACE(run.Faults().Describe());
      const std::string struck = winrules::UpperAscii(run.Faults().StruckAt());
      const bool onLog =
          struck.find(winrules::UpperAscii(kLog)) != std::string::npos;
      if (code == 0) {
        // What may differ in a run that still ends whole: a file whose
        // attributes could not be set (the extraction reports no such
        // failure), and a temporary file of the stub's own that it could not
        // delete, which the clean-up at the next logon takes.
        const std::string& what = run.Faults().StruckAt();
        const std::string object = what.substr(what.find(' ') + 1);
        const bool mayDiffer =
            struck.compare(0, 14, "SETATTRIBUTES ") == 0 ||
            (struck.compare(0, 11, "REMOVEFILE ") == 0 &&
             struck.find(winrules::UpperAscii(kPackageFolder)) !=
                 std::string::npos);
        const std::vector<std::string> aside = {mayDiffer ? object : kLog};
        EXPECT_EQ(sim::StateDifferences(
                      sim::StateOutside(run.StateOutsideLog(), aside),
                      sim::StateOutside(clean, aside)),
                  "");
      } else {
        EXPECT_FALSE(onLog) << "the log changed the run";
        EXPECT_EQ(code, sysutil::kExitFailed);
        EXPECT_EQ(sim::StateDifferences(run.StateOutsideLog(), before), "")
            << run.Log();
      }
      if (!onLog) {
        const std::string log = winrules::UpperAscii(run.Log());
        const std::string object = struck.substr(struck.find(' ') + 1);
        const std::string error =
            "ERROR " + std::to_string(run.Faults().StruckError());
        EXPECT_TRUE(log.find(error) != std::string::npos &&
                    log.find(object) != std::string::npos)
            << "the log names no [" << object << "] with " << error << ":\n"
            << log;
      }
      EXPECT_EQ(run.RunQuietly(), 0);
      EXPECT_EQ(sim::StateDifferences(run.StateOutsideLog(), clean), "");
      return true;
    });
  }
  std::printf("stub unattended: %d runs with a fault\n", runs);
}

}  // namespace
