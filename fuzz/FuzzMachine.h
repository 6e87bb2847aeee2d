// The simulated machine every fuzz target runs one input on: a fresh
// machine (and extraction state) per input, installed as the process-wide
// platform for the run, and the checks that hold after any extraction,
// valid input or not.
// Callers: the fuzz targets in this folder and their replay driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/SimMachine.h"

namespace fuzz {

// Where the targets put the archive they build from the input.
constexpr const char* kArchivePath = "C:\\in.zip";
constexpr const char* kOutputFolder = "C:\\out\\";

class TFuzzMachine {
 public:
  TFuzzMachine();
  ~TFuzzMachine();
  TFuzzMachine(const TFuzzMachine&) = delete;
  TFuzzMachine& operator=(const TFuzzMachine&) = delete;

  // Puts the bytes at kArchivePath.
  void PutArchive(const std::uint8_t* data, std::size_t size);
  void PutArchive(const std::string& bytes);
  // Aborts (a finding) when the engine left a file or search handle open.
  void RequireNothingOpen();
  // Aborts when a path exists now that was not among before (a listing of
  // AllPaths) and is neither folder itself nor below it.
  void RequireNothingMadeOutside(const std::vector<std::string>& before,
                                 const std::string& folder);

  sim::SimMachine machine;
};

// Aborts with the message: libFuzzer records the input as a crash.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
