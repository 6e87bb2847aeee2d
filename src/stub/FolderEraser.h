// What the remover copy does when Windows starts it with "REMOVE": erase a
// package folder, but only one below the Windows folder's Temp subfolder.
//
// Callers: RunStub ("REMOVE" mode) and the tests.
#pragma once

#include <string>

namespace stub {

// Erases the folder tree when the path, without its "." components, lies
// below <Windows>\Temp\ (compared without regard to ASCII case), is not that
// folder itself (nor a name that Windows trims to it, such as "Temp\ "),
// and holds no other component that Windows reads as "." or ".."
// (winrules::IsDotComponent); does nothing otherwise.
void RemoveTempFolder(const std::string& path);

// Deletes every file below the folder, then the emptied folders. Attributes
// are left as they are, so a read-only file stays, and with it every folder
// above it. A link (a folder entry that is a reparse point) is removed as a
// link and never entered. Failures are silent.
void EraseFolderTree(const std::string& folder);

}  // namespace stub
