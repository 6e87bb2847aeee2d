// Recursive folder listing and the two guarded deleting operations. Used by
// the setup program: the install procedure lists and empties the package
// folder, the uninstall procedure empties the install folders, the package
// extraction clears its target with RemoveFolderTree.
#pragma once

#include <string>

namespace sysutil {

// Lists a folder as text: one line per entry, each ending in CR LF, sorted
// case-insensitively. A file line is the file's full path; a folder line is
// kFolderLineMarker followed by the folder's full path without a final '\'.
// With includeSubfolders the subfolders are listed too (links are listed,
// never entered). "" for an empty, absent or empty-named folder.
std::string ListFolder(const std::string& folder, bool includeSubfolders);

// Never part of a Windows file name, so it tells a folder line from a file.
constexpr char kFolderLineMarker = '*';

// True for a folder line of a ListFolder text.
bool IsFolderLine(const std::string& line);

// Deletes the files directly inside the folder (read-only ones stay);
// subfolders and the folder itself stay. Refuses the Windows and system
// folders, "\", "" and "C:\Program Files\". False when it refused or a file
// that isn't read-only could not be deleted; a missing folder is empty.
bool EmptyFolder(const std::string& folder);

// Deletes the folder with everything below it, clearing read-only, hidden and
// system attributes first. Refuses the Windows and system folders, "\", "",
// arguments shorter than 4 characters and "C:\Program Files\". A junction or
// symbolic link below it is removed as a link, never entered. True when the
// folder is gone afterwards.
bool RemoveFolderTree(const std::string& folder);

}  // namespace sysutil
