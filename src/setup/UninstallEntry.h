// The Windows uninstall entry of an installation, under HKEY_LOCAL_MACHINE
// "...\Uninstall\Veltane": the name and command the installed-programs list
// shows and starts, and the values deployment tools read to detect the
// installed version and remove it without a question. Written by the
// install procedure; the removal deletes the key with all of them.
#pragma once

#include <cstdint>
#include <string>

namespace setup {

// DisplayName and UninstallString (the launcher "Uninstall.exe" in the
// install folder with "/REMOVE"); false when either was not written.
bool WriteUninstallEntry(const std::string& installFolder);

// DisplayVersion (from "Version.txt" beside the setup program), Publisher,
// InstallLocation, DisplayIcon, InstallDate (today, YYYYMMDD),
// EstimatedSize (KiB of the placed files), NoModify, NoRepair and
// QuietUninstallString (uninstallerCopy, the full path of the Windows
// folder's uninstaller copy, with "/REMOVE /quiet"); false when one was not
// written.
bool WriteDeploymentValues(const std::string& installFolder,
                           std::uint64_t placedBytes,
                           const std::string& uninstallerCopy);

// The version as a dotted number that tools compare: the first number of
// the text with its dotted parts ("1.1"), followed by the number after the
// word "build" when there is one ("1.1 build 00008" gives "1.1.8"); "" for
// a text without a number.
std::string DisplayVersionOf(const std::string& versionText);

}  // namespace setup
