// Command-line splitting; see CommandLine.h.
#include "sysutil/CommandLine.h"

namespace sysutil {
namespace {

bool Separates(char c) { return static_cast<unsigned char>(c) <= 32; }

// Reads one token starting at *at (which points at a non-separator) and
// leaves *at behind it. A quote toggles the quoted state and is dropped.
std::string NextToken(const std::string& line, std::size_t* at) {
  std::string token;
  bool quoted = false;
  std::size_t i = *at;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && Separates(c)) {
      break;
    } else {
      token += c;
    }
  }
  *at = i;
  return token;
}

void SkipSeparators(const std::string& line, std::size_t* at) {
  while (*at < line.size() && Separates(line[*at])) ++*at;
}

}  // namespace

std::vector<std::string> SplitCommandArguments(const std::string& commandLine) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  SkipSeparators(commandLine, &at);
  NextToken(commandLine, &at);  // the program as it was started
  for (;;) {
    SkipSeparators(commandLine, &at);
    if (at >= commandLine.size()) break;
    arguments.push_back(NextToken(commandLine, &at));
  }
  return arguments;
}

}  // namespace sysutil
