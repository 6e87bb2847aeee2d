// The start-up decision of the setup program (see StartMode.h).
#include "setup/StartMode.h"

#include "setup/SetupConstants.h"
#include "winrules/PathText.h"

namespace setup {

TStartMode DecideStartMode(bool applicationRunning,
                           const std::string& firstArgument,
                           const std::string& programPath,
                           const winrules::CodePage& codePage) {
  // The running application is checked first, so it guards remove mode too.
  if (applicationRunning) return TStartMode::kRefuse;
  // Exact and case-sensitive: "/remove" installs.
  if (firstArgument == kRemoveArgument) return TStartMode::kRemove;
  // The uninstaller copy "Veltane_Uninstall.exe", and any path with those
  // letters in a folder name, removes. Read by character: the second byte
  // of a double-byte character is neither a letter nor a word's start.
  if (codePage.Find(winrules::UpperAscii(programPath, codePage), "UNINSTALL") !=
      std::string::npos)
    return TStartMode::kRemove;
  return TStartMode::kInstall;
}

}  // namespace setup
