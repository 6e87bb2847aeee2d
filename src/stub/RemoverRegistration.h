// The clean-up the stub registers for the next logon: a RunOnce value that
// starts the remover copy "sarnel_r.exe" with "REMOVE" and a folder, and the
// name such a value gets in the "123" mode.
//
// Callers: DefaultMode, ExtractToFolderMode.
#pragma once

#include <string>

namespace stub {

// Writes a REG_SZ value under HKEY_LOCAL_MACHINE's RunOnce key (created when
// missing); false when that failed.
bool WriteRunOnce(const std::string& valueName, const std::string& data);

// Registers "<remover>" REMOVE "<folder>" under the value name; false when
// the write failed.
bool RegisterRemover(const std::string& valueName, const std::string& remover,
                     const std::string& folder);

// The last folder name of the path's folder part followed by ".uni":
// C:\Out\Pkg\uztemp.zip gives Pkg.uni, C:\WINDOWS\Temp\Foo gives Temp.uni.
std::string MakeRemovalValueName(const std::string& path);

// Writes the stub's own Uninstall entry, whose command ("<remover>" VREMOVE)
// does nothing; false when that failed.
bool WriteStubUninstallEntry(const std::string& remover);

// Whether they are there, and taking them back (true when done): for an
// unattended run that failed.
bool RunOnceExists(const std::string& valueName);
bool RemoveRunOnce(const std::string& valueName);
bool StubUninstallEntryExists();
bool RemoveStubUninstallEntry();

}  // namespace stub
