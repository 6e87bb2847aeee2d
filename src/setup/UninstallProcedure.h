// Remove mode of the setup program: one question, the removal, one closing
// message. Called by the entry when the program was started with "/REMOVE"
// or under a path containing "UNINSTALL" (the uninstaller copy in the
// Windows folder).
#pragma once

#include <string>

#include "sysutil/ExitCodes.h"

namespace setup {

// Empties the install folder (as recorded in "runpath", else
// fallbackFolder), its subfolders DCT, Package, Res, Samples and Skins and
// the default start-menu folder of their files, and deletes the
// application's registry keys and its Windows uninstall entry. Folders,
// subfolders and files that cannot be deleted (read-only, in use) stay, and
// the closing message says the removal is done. A "runpath" or shell folder
// value of the wrong type stops the removal where it is read, with its
// reason in an error box and no closing message. The exit code:
// kExitCancelled when the question was not answered Yes, kExitFailed when a
// key could not be deleted or a value stopped the removal, kExitSuccess
// otherwise.
sysutil::TExitCode RunUninstall(const std::string& fallbackFolder);

}  // namespace setup
