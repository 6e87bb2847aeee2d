// TFuzzMachine (see FuzzMachine.h).
#include "FuzzMachine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "unzip/UnzipState.h"
#include "winrules/PathText.h"

namespace fuzz {

TFuzzMachine::TFuzzMachine() {
  // The engine's state as at the process's start: its input block keeps the
  // last member's bytes as filler, which would make a finding depend on the
  // inputs run before it and not repeat when its input is run alone.
  unzip::ResetUnzipState();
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
  if (machine.Files().OpenFindCount() != 0)
    Fail("a search handle was left open");
}

void TFuzzMachine::RequireNothingMadeOutside(
    const std::vector<std::string>& before, const std::string& folder) {
  const winrules::CodePage& codePage = machine.Sys().AnsiCodePage();
  const std::string inside = winrules::UpperAscii(folder, codePage);
  for (const std::string& made : machine.Files().AllPaths()) {
    const std::string path = winrules::UpperAscii(made, codePage);
    if (path.compare(0, inside.size(), inside) == 0) continue;
    // AllPaths is sorted without regard to case, before as well.
    if (!std::binary_search(
            before.begin(), before.end(), made,
            [&codePage](const std::string& a, const std::string& b) {
              return winrules::LessIgnoringAsciiCase(a, b, codePage);
            }))
      Fail("a file or folder was made outside the destination folder");
  }
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace fuzz
