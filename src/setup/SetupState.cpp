// Storage of the program-wide strings declared in SetupState.h.
#include "setup/SetupState.h"

namespace setup {

std::string InstallFolder;
std::string ShortcutPath;

}  // namespace setup
