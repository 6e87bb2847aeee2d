// The fixture of the stub's behaviour tests: a fresh simulated machine with
// the Windows folder C:\WINDOWS, a user TEMP of C:\WINDOWS\TEMP, and the
// stub's three fields replaced by test values; helpers start the stub with a
// command line and build packed stubs around small ZIP archives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/SimTestFixture.h"
#include "stub/StubFields.h"

namespace stubtest {

// A stand-in for the stub's program image: the bytes do not matter, only
// their number.
std::string FakeImage(std::size_t size);

// A Deflate ZIP archive of the members (name, content), as sfxpack makes it.
std::string ZipOf(
    const std::vector<std::pair<std::string, std::string>>& members);

class StubTest : public sim::SimTest {
 protected:
  void SetUp() override;

  // Replaces the image's fields; position is the six-digit text.
  void UseFields(const std::string& position, const std::string& program,
                 const std::string& folder);
  // Image followed by archive, with the position field set to match.
  std::string PackedStub(const std::string& image, const std::string& archive);
  // Starts the stub as the program file self, its command line being self
  // in quotes followed by arguments; returns the exit code.
  int Run(const std::string& self, const std::string& arguments = "");

  // Texts of the message boxes shown so far, in order.
  std::vector<std::string> BoxTexts();

  stub::TStubFields fields_;
};

}  // namespace stubtest
