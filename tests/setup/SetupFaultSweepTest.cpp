// The fault sweep over the setup program's whole runs: the install and the
// removal, each repeated with one fault at its 1st, 2nd, ... operation of a
// kind (disk full, write refused, file locked, read failing, key refusing
// writes, process that can't start) until the run has no further operation
// of that kind. Every run starts on a fresh machine. After each install: a
// run that claims success left the machine as a clean run does, but for
// what a failure that goes on may leave (the uninstaller copy, the script's
// values, files in "Package\"), and a run that left more than that shows
// its failure in a box, while one that left only that went on to its end,
// uninstall entry included. A removal always ends with its closing
// message. The package is unchanged; a clean run on the same machine then
// installs (or removes) exactly as on a fresh one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupTestSupport.h"
#include "platform/sim/SimFaultSweep.h"
#include "sysutil/ExitCodes.h"
#include "winrules/PathText.h"

namespace setup_test {
namespace {

using sim::FaultKind;

const char* const kInstallQuestion =
    "This program will install Veltane for Windows";
const char* const kDesktopQuestion =
    "Would you like to create a shortcut to Veltane for Windows on your "
    "desktop?";
const char* const kInstalled =
    "Veltane for Windows has been installed.  Would you like to run the "
    "program now?";
const char* const kRemoveQuestion =
    "This program will remove Veltane for Windows";
const char* const kRemoved = "Veltane for Windows has been removed.";

const FaultKind kKinds[] = {
    FaultKind::kDiskFull,         FaultKind::kWriteRefused,
    FaultKind::kFileLocked,       FaultKind::kReadFails,
    FaultKind::kKeyRefusesWrites, FaultKind::kProcessFails};

constexpr const char* kTemp = "C:\\Temp";
// The default log, named after the simulated machine's clock: the run's own
// record, which stays whatever else is undone.
constexpr const char* kLog = "C:\\Temp\\Veltane Setup 20010101-000000.log";
// What the names of the journal's backups hold, upper-cased.
constexpr const char* kBackupMark = "\\~UNDO";

// One run's machine: the fixture of the setup program's tests, set up and
// torn down by the sweep itself, once per run.
class SweepMachine : public SetupSimTest {
 public:
  SweepMachine() { SetUp(); }
  ~SweepMachine() override { TearDown(); }
  void TestBody() override {}

  // Every question answered Yes.
  void Prepare() {
    PutPackage(StandardMembers());
    PutScript(
        "REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,build,00008\r\n"
        "REG=HKCU,\\Software\\Halvorn\\Veltane,user,1\r\n");
    ui().SetMessageBoxHandler([](const sim::MessageBoxCall& box) {
      return (box.type & 0xF) == platform::kMbYesNo ? platform::kIdYes
                                                    : platform::kIdOk;
    });
  }
  void Install() {
    window = TRecordingWindow();
    RunInstall();
  }
  void Remove() { RunRemove(); }
  // A temporary folder for a deployment tool's install to log into.
  void PrepareTemp() {
    files().PutFolder(kTemp);
    sys().SetEnvironmentVariable("TEMP", kTemp);
  }
  int InstallQuietly() { return RunSetup("/quiet"); }
  std::string Log() { return files().FileContent(kLog).value_or(""); }

  std::vector<std::string> State() { return sim::MachineState(machine); }
  std::string Package() {
    return *files().FileContent(std::string(kSetupFolder) + "setup.pkg");
  }
  // The texts of the boxes shown from index first on.
  std::vector<std::string> BoxesFrom(std::size_t first) {
    const std::vector<std::string> texts = BoxTexts();
    return std::vector<std::string>(texts.begin() + static_cast<long>(first),
                                    texts.end());
  }
  sim::SimFaultPlan& Faults() { return machine.Faults(); }
};

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

// A box that is none of the run's questions or its success message: the
// report of a failure.
bool ShowsFailure(const std::vector<std::string>& texts,
                  const std::vector<std::string>& normal) {
  for (const std::string& t : texts)
    if (!Contains(normal, t)) return true;
  return false;
}

const std::string kEntry =
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Veltane";

// What an install may leave different from a clean one and still go on:
// the uninstaller copy in the Windows folder, a script value that could not
// be written, files that the clean-up of "Package\" could not delete.
const std::vector<std::string> kMayGoOnWithout = {
    "C:\\WINDOWS\\Veltane_Uninstall.exe",
    "HKLM\\Software\\Halvorn\\Veltane : build =", "HKCU\\Software\\Halvorn",
    "C:\\Program Files\\HalvornSoftware\\Veltane\\Package\\",
    // The uninstall entry's values for deployment tools; its name and
    // command must be there.
    kEntry + " : DisplayVersion =", kEntry + " : Publisher =",
    kEntry + " : InstallLocation =", kEntry + " : DisplayIcon =",
    kEntry + " : InstallDate =", kEntry + " : EstimatedSize =",
    kEntry + " : NoModify =", kEntry + " : NoRepair =",
    kEntry + " : QuietUninstallString ="};

struct TClean {
  std::vector<std::string> installed;  // after one install
  std::vector<std::string> removed;    // after that install and a removal
};

TClean CleanStates() {
  SweepMachine clean;
  clean.Prepare();
  clean.Install();
  TClean states;
  states.installed = clean.State();
  clean.Remove();
  states.removed = clean.State();
  return states;
}

TEST(SetupFaultSweep, InstallFailsVisiblyAndTheNextInstallRepairs) {
  const TClean clean = CleanStates();
  const std::vector<std::string> normal = {kInstallQuestion, kDesktopQuestion,
                                           kInstalled};
  int runs = 0;
  for (const FaultKind kind : kKinds) {
    runs += sim::SweepFault([&](int at) {
      SweepMachine run;
      run.Prepare();
      const std::string package = run.Package();
      run.Faults().Arm(kind, at);
      run.Install();
      run.Faults().Disarm();
      if (!run.Faults().Struck()) return false;
      SCOPED_TRACE(run.Faults().Describe());
      const std::vector<std::string> boxes = run.BoxesFrom(0);
      const std::string differences = sim::StateDifferences(
          sim::StateOutside(run.State(), kMayGoOnWithout),
          sim::StateOutside(clean.installed, kMayGoOnWithout));
      EXPECT_TRUE(!Contains(boxes, kInstalled) || differences.empty())
          << "claimed success, but differs from a clean install in:\n"
          << differences;
      EXPECT_TRUE(differences.empty() || ShowsFailure(boxes, normal))
          << "showed no failure, but differs from a clean install in:\n"
          << differences;
      EXPECT_TRUE(!differences.empty() || boxes == normal)
          << "stopped where the installation goes on";
      EXPECT_EQ(run.Package(), package);

      const std::size_t before = boxes.size();
      run.Install();
      EXPECT_EQ(run.BoxesFrom(before), normal);
      EXPECT_EQ(run.State(), clean.installed);
      return true;
    });
  }
  std::printf("install: %d runs with a fault\n", runs);
}

TEST(SetupFaultSweep, RemovalEndsWithItsMessageAndTheNextRemovalRepairs) {
  const TClean clean = CleanStates();
  const std::vector<std::string> normal = {kRemoveQuestion, kRemoved};
  int runs = 0;
  for (const FaultKind kind : kKinds) {
    runs += sim::SweepFault([&](int at) {
      SweepMachine run;
      run.Prepare();
      run.Install();
      const std::size_t installBoxes = run.BoxesFrom(0).size();
      run.Faults().Arm(kind, at);
      run.Remove();
      run.Faults().Disarm();
      if (!run.Faults().Struck()) return false;
      SCOPED_TRACE(run.Faults().Describe());
      // What could not be removed stays, and the removal still ends with
      // its closing message.
      EXPECT_EQ(run.BoxesFrom(installBoxes), normal);
      const std::vector<std::string> boxes = run.BoxesFrom(installBoxes);

      const std::size_t before = installBoxes + boxes.size();
      run.Remove();
      EXPECT_EQ(run.BoxesFrom(before), normal);
      EXPECT_EQ(run.State(), clean.removed);
      return true;
    });
  }
  std::printf("removal: %d runs with a fault\n", runs);
}

// An unattended install that meets a fault ends with 1603, says in its log
// which operation failed and with what error, and leaves the machine as it
// found it, so that the deployment tool's retry installs. Only three kinds
// of fault let it end whole instead: one that a later step makes good (the
// extraction makes the package folder once more), one in the log itself,
// which never changes the run, and a backup of the journal that the whole
// install could not delete afterwards, which stays; the log still names
// each but the log's own.
TEST(SetupFaultSweep, UnattendedInstallFailsWholeAndIsUndone) {
  std::vector<std::string> installed;
  {
    SweepMachine clean;
    clean.Prepare();
    clean.PrepareTemp();
    ASSERT_EQ(clean.InstallQuietly(), sysutil::kExitSuccess);
    installed = sim::StateOutside(clean.State(), {kLog});
  }
  int runs = 0;
  for (const FaultKind kind : kKinds) {
    runs += sim::SweepFault([&](int at) {
      SweepMachine run;
      run.Prepare();
      run.PrepareTemp();
      const std::vector<std::string> before = run.State();
      run.Faults().Arm(kind, at);
      const int code = run.InstallQuietly();
      run.Faults().Disarm();
      if (!run.Faults().Struck()) return false;
      SCOPED_TRACE(run.Faults().Describe());
      // Operations name their files in either case.
      const std::string struck = winrules::UpperAscii(run.Faults().StruckAt());
      const std::vector<std::string> after =
          sim::StateOutside(run.State(), {kLog});
      const std::string log = winrules::UpperAscii(run.Log());
      const bool onLog =
          struck.find(winrules::UpperAscii(kLog)) != std::string::npos;
      // A backup of the journal's, beside the file it keeps.
      const bool onBackup = struck.find(kBackupMark) != std::string::npos;
      // The struck operation's object: a path, key or value name.
      const std::string struckObject =
          run.Faults().StruckAt().substr(run.Faults().StruckAt().find(' ') + 1);
      if (code == sysutil::kExitSuccess) {
        // Only a failure that a later step made good again (a folder that
        // the extraction makes once more), one of the log's own, or a
        // backup that the whole install could not delete (which stays).
        EXPECT_EQ(
            sim::StateDifferences(
                sim::StateOutside(after, {onBackup ? struckObject : kLog}),
                installed),
            "");
      } else {
        EXPECT_FALSE(onLog) << "the log changed the run";
        EXPECT_EQ(code, sysutil::kExitFailed);
        EXPECT_EQ(sim::StateDifferences(after, before), "") << "not undone:\n"
                                                            << run.Log();
      }
      if (!onLog) {
        // The operation's error, and its object (path, key or value name):
        // a backup's stands for the file it keeps, which the log names.
        const std::string object = winrules::UpperAscii(struckObject);
        const std::string error =
            "ERROR " + std::to_string(run.Faults().StruckError());
        EXPECT_TRUE(log.find(error) != std::string::npos &&
                    (onBackup || log.find(object) != std::string::npos))
            << "the log names no [" << object << "] with " << error << ":\n"
            << log;
      }
      EXPECT_EQ(run.InstallQuietly(), sysutil::kExitSuccess);
      EXPECT_EQ(sim::StateDifferences(
                    sim::StateOutside(run.State(),
                                      {kLog, onBackup ? struckObject : kLog}),
                    installed),
                "");
      return true;
    });
  }
  std::printf("unattended install: %d runs with a fault\n", runs);
}

}  // namespace
}  // namespace setup_test
