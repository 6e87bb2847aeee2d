// Fuzz target: the package reader and extraction. The input is the package
// file; the target runs ExtractPackage into a folder of the simulated
// machine, as the install procedure does, and checks that nothing was made
// outside that folder, that nothing was left open, that nothing was raised
// and that the package, which is only read, holds the same bytes afterwards
// (so it never grows).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzMachine.h"
#include "pak/ExtractPackage.h"

namespace {

constexpr const char* kPackagePath = "C:\\Setup\\setup.pkg";
constexpr const char* kTargetFolder = "C:\\Install\\Package\\";

class TNoProgress : public pak::IPackageProgress {
 public:
  void SetMaximum(int) override {}
  void SetPosition(int) override {}
  void Repaint() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TFuzzMachine fuzzMachine;
  sim::SimFiles& files = fuzzMachine.machine.Files();
  const std::string package(reinterpret_cast<const char*>(data), size);
  files.PutFile(kPackagePath, package);
  files.PutFolder(kTargetFolder);
  const auto before = files.AllPaths();
  TNoProgress progress;
  bool complete = false;
  // Only a package that can't be opened, or a failing device, fails the
  // whole extraction; any content is read as a package and its members fail
  // one by one.
  if (pak::ExtractPackage(kPackagePath, kTargetFolder, progress, &complete))
    fuzz::Fail("ExtractPackage failed on a package it could open");
  fuzzMachine.RequireNothingOpen();
  fuzzMachine.RequireNothingMadeOutside(before, kTargetFolder);
  if (files.FileContent(kPackagePath) != package)
    fuzz::Fail("the package changed although it was only read");
  return 0;
}
