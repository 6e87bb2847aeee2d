// How the journal names the files and folders it keeps: absolute paths
// without a final '\', compared by their keys, upper-cased in the ANSI code
// page as Windows compares names. Paths are taken as spelled: one written
// with "." or ".." components or with '/' is another path to the journal.
// Callers: the file parts of the journal (TJournalFiles, TFileJournal,
// TJournalBackups, the file steps); TJournalRegistry compares key paths
// with IsAtOrBelow too.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "winrules/CodePage.h"

namespace platform::journal {

// The path made absolute against the current directory, without a final
// '\' unless it is a drive's root ("C:\").
std::string AbsolutePath(FileSystem& files, const std::string& path,
                         const winrules::CodePage& codePage);

// The key of an absolute path.
std::string PathKey(const std::string& absolutePath,
                    const winrules::CodePage& codePage);

// True when the key names the folder itself or something below it.
bool IsAtOrBelow(const std::string& key, const std::string& folderKey,
                 const winrules::CodePage& codePage);

// The absolute path with its last name in the case the entry was made in
// ("C:\App\ReadMe.txt" for "C:\App\README.TXT"), so that what the journal
// puts back keeps its name; the path as given when no such entry exists.
std::string ExistingName(FileSystem& files, const std::string& absolutePath,
                         const winrules::CodePage& codePage);

}  // namespace platform::journal
