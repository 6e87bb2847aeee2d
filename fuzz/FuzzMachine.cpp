// TFuzzMachine (see FuzzMachine.h).
#include "FuzzMachine.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

TFuzzMachine::TFuzzMachine() {
  machine.Files().PutFolder(kOutputFolder);
  platform::Install(&machine);
}

TFuzzMachine::~TFuzzMachine() { platform::Install(nullptr); }

void TFuzzMachine::PutArchive(const std::uint8_t* data, std::size_t size) {
  PutArchive(std::string(reinterpret_cast<const char*>(data), size));
}

void TFuzzMachine::PutArchive(const std::string& bytes) {
  machine.Files().PutFile(kArchivePath, bytes);
}

void TFuzzMachine::RequireNothingOpen() {
  if (machine.Files().OpenFileCount() != 0) Fail("a file handle was left open");
  if (machine.Files().OpenFindCount() != 0) Fail("a search handle was left open");
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace fuzz
