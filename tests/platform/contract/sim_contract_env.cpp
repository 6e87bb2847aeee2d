// The contract tests' environment on the simulated machine: a fresh machine
// per test, so the scratch folder and key start empty.
#include "platform/sim/SimMachine.h"
#include "ContractEnv.h"

namespace {

class SimContractEnv : public ContractEnv {
 public:
  SimContractEnv() {
    machine_.MakeStandardFolders();
    machine_.Files().PutFolder("C:\\contract");
    machine_.Reg().PutKey(platform::kHkeyCurrentUser,
                          "Software\\ContractTests");
  }
  platform::Platform& Machine() override { return machine_; }
  std::string Root() override { return "C:\\contract\\"; }
  std::string RegistryBase() override { return "Software\\ContractTests"; }

 private:
  sim::SimMachine machine_;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() {
  return std::make_unique<SimContractEnv>();
}
