// Shell shortcut (.lnk) creation for the setup program's start-menu and
// desktop shortcuts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace sysutil {

// A caller's description of a shortcut.
struct TShortcutInfo {
  std::string Target;         // program, document or folder to start
  std::string WorkingFolder;  // slashed folder the target starts in
  std::string IconFile;
  std::string IconIndex;  // decimal text
  std::string Description;
  std::string Arguments;
};

// What the shell's link object is given. The item identifier list is never
// used, so the platform's record serves as it is.
using TShellLink = platform::ShellLink;

// From a plain path, or from "target*folder*icon*index*description*args"
// where a field counts only when a '*' follows it and the rest after the
// last used '*' becomes the arguments. Defaults: target and icon file the
// whole text, working folder its folder part, icon index "0".
TShortcutInfo FillShortcutInfo(const std::string& spec);
TShortcutInfo FillShortcutInfo(const std::string& spec,
                               const std::string& arguments);

// Where a well-known Windows accessory named in the path lives on this
// release ("" when the path names none; a later table row wins).
std::string LocateSystemProgram(const std::string& path);

// Writes the shortcut file (".lnk" appended when the path holds no ".LNK"),
// only when its target, or the accessory it stands for, exists. False when
// the file could not be written; a missing target is no failure, it just
// makes no shortcut.
bool SaveShortcut(const std::string& file, TShortcutInfo info);

// Has the shell's link object save the link; an HRESULT, 0 on success.
std::int32_t WriteShellLink(const TShellLink& link, const std::string& file);

}  // namespace sysutil
