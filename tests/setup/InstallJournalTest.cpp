// The whole installation run unchanged on the journaling platform, as an
// unattended installation runs: undone, it leaves the machine as it was,
// whether it was the first installation, one over an earlier one, or one
// that a fault stopped half-way; committed, it leaves what it leaves without
// the journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupTestSupport.h"
#include "platform/journal/JournalPlatform.h"
#include "platform/sim/SimFaultSweep.h"

namespace setup_test {
namespace {

// One run's machine, set up and torn down with the object, with the
// journal over it; every question answered Yes.
class JournalRun : public SetupSimTest {
 public:
  JournalRun() {
    SetUp();
    ui().SetMessageBoxHandler([](const sim::MessageBoxCall& box) {
      return (box.type & 0xF) == platform::kMbYesNo ? platform::kIdYes
                                                    : platform::kIdOk;
    });
  }
  ~JournalRun() override { TearDown(); }
  void TestBody() override {}

  void Prepare(const std::string& programBytes) {
    std::vector<std::pair<std::string, std::string>> members =
        StandardMembers();
    members[0].second = programBytes;
    PutPackage(members);
    PutScript("REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,build,0000" +
              programBytes +
              "\r\nREG=HKCU,\\Software\\Halvorn\\Veltane,user,1\r\n");
  }
  void Install(bool journaled) {
    window = TRecordingWindow();
    if (journaled) platform::Install(&journal);
    RunInstall();
    platform::Install(&machine);
  }
  std::vector<std::string> State() { return sim::MachineState(machine); }
  sim::SimFaultPlan& Faults() { return machine.Faults(); }
  // Undoes the journal's record: no step may fail.
  void Undo() {
    std::vector<std::string> undone;
    journal.Undo(&undone);
    for (const std::string& line : undone)
      EXPECT_EQ(line.find("could not"), std::string::npos) << line;
  }

  platform::TJournalPlatform journal{machine};
};

TEST(InstallJournal, UndoneInstallationsLeaveTheMachineAsItWas) {
  for (const bool overEarlier : {false, true}) {
    SCOPED_TRACE(overEarlier ? "over an earlier installation"
                             : "the first installation");
    JournalRun run;
    if (overEarlier) {
      run.Prepare("1");
      run.Install(/*journaled=*/false);
    }
    run.Prepare("2");
    const std::vector<std::string> before = run.State();
    run.Install(/*journaled=*/true);
    EXPECT_NE(run.State(), before);
    run.Undo();
    EXPECT_EQ(run.State(), before)
        << sim::StateDifferences(run.State(), before);
  }
}

TEST(InstallJournal, ACommittedInstallationIsTheInstallationWithoutTheJournal) {
  for (const bool overEarlier : {false, true}) {
    SCOPED_TRACE(overEarlier ? "over an earlier installation"
                             : "the first installation");
    std::vector<std::string> expected;
    for (const bool journaled : {false, true}) {
      JournalRun run;
      if (overEarlier) {
        run.Prepare("1");
        run.Install(/*journaled=*/false);
      }
      run.Prepare("2");
      run.Install(journaled);
      std::vector<std::string> notes;
      run.journal.Commit(&notes);
      EXPECT_TRUE(notes.empty());
      if (!journaled) {
        expected = run.State();
      } else {
        EXPECT_EQ(run.State(), expected)
            << sim::StateDifferences(run.State(), expected);
      }
    }
  }
}

TEST(InstallJournal, AnInstallationThatAFaultStopsIsUndoneToTheMachineBefore) {
  const sim::FaultKind kinds[] = {
      sim::FaultKind::kDiskFull, sim::FaultKind::kWriteRefused,
      sim::FaultKind::kFileLocked, sim::FaultKind::kReadFails,
      sim::FaultKind::kKeyRefusesWrites};
  int runs = 0;
  for (const bool overEarlier : {false, true}) {
    for (const sim::FaultKind kind : kinds) {
      runs += sim::SweepFault([&](int at) {
        JournalRun run;
        if (overEarlier) {
          run.Prepare("1");
          run.Install(/*journaled=*/false);
        }
        run.Prepare("2");
        const std::vector<std::string> before = run.State();
        run.Faults().Arm(kind, at);
        run.Install(/*journaled=*/true);
        run.Faults().Disarm();
        if (!run.Faults().Struck()) return false;
        SCOPED_TRACE(std::string(overEarlier ? "over an earlier one, "
                                             : "the first one, ") +
                     run.Faults().Describe());
        run.Undo();
        EXPECT_EQ(run.State(), before)
            << sim::StateDifferences(run.State(), before);
        return true;
      });
    }
  }
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace setup_test
