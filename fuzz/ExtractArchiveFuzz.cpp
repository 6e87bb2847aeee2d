// Fuzz target: the whole extraction. The input is the archive file; the
// target runs ExtractZipArchive into a folder of the simulated machine,
// which answers every message box, and checks that nothing is left open and
// that nothing was written outside the destination folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "winrules/PathText.h"

#include "FuzzMachine.h"
#include "unzip/Unzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string outputFolder = winrules::UpperAscii(fuzz::kOutputFolder);
  const std::string archivePath = winrules::UpperAscii(fuzz::kArchivePath);
  fuzz::TFuzzMachine fuzzMachine;
  fuzzMachine.PutArchive(data, size);
  unzip::ExtractZipArchive(fuzz::kArchivePath, fuzz::kOutputFolder);
  fuzzMachine.RequireNothingOpen();
  for (const std::string& madePath : fuzzMachine.machine.Files().AllPaths()) {
    const std::string path = winrules::UpperAscii(madePath);
    const bool inOutput = path.compare(0, outputFolder.size(), outputFolder) == 0;
    if (!inOutput && path != archivePath && outputFolder.compare(0, path.size(), path) != 0)
      fuzz::Fail("a file or folder was made outside the destination folder");
  }
  return 0;
}
