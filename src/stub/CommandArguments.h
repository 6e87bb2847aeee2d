// Cuts the stub's command line into arguments the way its run time does:
// argument 0 is the module's file name as the system reports it, the others
// come from GetCommandLineA with its first token (the program as started)
// skipped.
//
// Callers: the stub's entry (StubMain) and the tests.
#pragma once

#include <string>
#include <vector>

namespace stub {

// Argument 0 (the module file name) followed by the command line split by
// sysutil::SplitCommandArguments, read from the platform.
class TStubArguments {
 public:
  TStubArguments();
  // The argument at index; empty when there is none.
  const std::string& operator[](std::size_t index) const;
  // The arguments from index on.
  std::vector<std::string> From(std::size_t index) const;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace stub
