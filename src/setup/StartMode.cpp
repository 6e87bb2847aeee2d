// The start-up decision of the setup program (see StartMode.h).
#include "setup/StartMode.h"

#include <cstddef>

#include "setup/SetupConstants.h"
#include "sysutil/PathText.h"

namespace setup {

TStartMode DecideStartMode(bool applicationRunning,
                           const std::string& firstArgument,
                           const std::string& programPath) {
  // The running application is checked first, so it guards remove mode too.
  if (applicationRunning) return TStartMode::kRefuse;
  // Exact and case-sensitive: "/remove" installs.
  if (firstArgument == kRemoveArgument) return TStartMode::kRemove;
  // The uninstaller copy "Veltane_Uninstall.exe", and any path with those
  // letters in a folder name, removes.
  if (sysutil::UpperAscii(programPath).find("UNINSTALL") != std::string::npos)
    return TStartMode::kRemove;
  return TStartMode::kInstall;
}

namespace {

bool IsSeparator(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// Reads the token that starts at or after *position and moves past it;
// false when only separators are left.
bool NextToken(const std::string& line, std::size_t* position,
               std::string* token) {
  std::size_t i = *position;
  while (i < line.size() && IsSeparator(line[i])) ++i;
  if (i >= line.size()) return false;
  token->clear();
  bool quoted = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && IsSeparator(c)) {
      break;
    } else {
      token->push_back(c);
    }
  }
  *position = i;
  return true;
}

}  // namespace

std::string FirstCommandArgument(const std::string& commandLine) {
  std::size_t position = 0;
  std::string token;
  if (!NextToken(commandLine, &position, &token)) return "";  // no program
  if (!NextToken(commandLine, &position, &token)) return "";
  return token;
}

}  // namespace setup
