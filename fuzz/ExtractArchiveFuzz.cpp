// Fuzz target: the whole extraction. The input is the archive file; the
// target runs ExtractZipArchive into a folder of the simulated machine,
// which answers every message box, and checks that nothing is left open and
// that nothing was written outside the destination folder.
#include <cstddef>
#include <cstdint>

#include "FuzzMachine.h"
#include "unzip/Unzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TFuzzMachine fuzzMachine;
  fuzzMachine.PutArchive(data, size);
  const auto before = fuzzMachine.machine.Files().AllPaths();
  unzip::ExtractZipArchive(fuzz::kArchivePath, fuzz::kOutputFolder);
  fuzzMachine.RequireNothingOpen();
  fuzzMachine.RequireNothingMadeOutside(before, fuzz::kOutputFolder);
  return 0;
}
