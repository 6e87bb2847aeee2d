// The contract tests' environment on the journaling platform over a fresh
// simulated machine: the journal must behave as the Windows it wraps.
#include "platform/journal/JournalPlatform.h"
#include "platform/sim/SimMachine.h"
#include "ContractEnv.h"

namespace {

class JournalContractEnv : public ContractEnv {
 public:
  JournalContractEnv() : journal_(machine_) {
    machine_.MakeStandardFolders();
    machine_.Files().PutFolder("C:\\contract");
    machine_.Reg().PutKey(platform::kHkeyCurrentUser,
                          "Software\\ContractTests");
  }
  platform::Platform& Machine() override { return journal_; }
  std::string Root() override { return "C:\\contract\\"; }
  std::string RegistryBase() override { return "Software\\ContractTests"; }

 private:
  sim::SimMachine machine_;
  platform::TJournalPlatform journal_;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() {
  return std::make_unique<JournalContractEnv>();
}
