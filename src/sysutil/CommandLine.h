// Splits a process command line into arguments the way both programs' run
// time does. Callers: the stub's argument list and the setup program's
// start-up decision.
#pragma once

#include <string>
#include <vector>

namespace sysutil {

// The arguments after the program token of a command line. Tokens are
// separated by runs of characters with codes of 32 or less; a double quote
// opens or closes a stretch in which those characters do not separate, and
// the quotes themselves are dropped. A backslash escapes nothing, so
// "C:\Temp\Setup\" keeps its trailing backslash.
std::vector<std::string> SplitCommandArguments(const std::string& commandLine);

}  // namespace sysutil
