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

// The arguments after the program token of a command line. Tokens are
// separated by runs of characters with codes of 32 or less; a double quote
// opens or closes a stretch in which those characters do not separate, and
// the quotes themselves are dropped. A backslash escapes nothing, so
// "C:\Temp\Setup\" keeps its trailing backslash.
std::vector<std::string> SplitCommandArguments(const std::string& commandLine);

// Argument 0 (the module file name) followed by the split command line,
// read from the platform.
class TStubArguments {
 public:
  TStubArguments();
  // The argument at index; empty when there is none.
  const std::string& operator[](std::size_t index) const;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace stub
