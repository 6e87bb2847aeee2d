// File and folder tests and folder creation through the platform layer.
// Used by both programs (ForceFolders, FolderExists, FileExists), the setup
// program (GetProgramFolder) and the stub (GetFileSizeByName), and by the
// other sysutil files.
#pragma once

#include <cstdint>
#include <string>

namespace sysutil {

// True only when the path's attributes can be read and name a folder; a
// trailing '\' doesn't matter and "C:\" is a folder.
bool FolderExists(const std::string& path);

// True when the path's attributes can be read and do not name a folder.
bool FileExists(const std::string& path);

// Creates the folder and every missing folder above it, top down; reports
// nothing (test with FolderExists). Paths holding * < > " | / ? are refused.
void ForceFolders(const std::string& path);

// The running program's own folder, slashed.
std::string GetProgramFolder();

// Size of the first entry that the name or pattern matches, low 32 bits taken
// as signed; 0 when nothing matches and for a folder.
std::int32_t GetFileSizeByName(const std::string& name);

}  // namespace sysutil
