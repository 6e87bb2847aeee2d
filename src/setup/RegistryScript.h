// The setup script "setup.ini": its "REG=" lines name registry string values
// that the installation writes. Called once by the install procedure, after
// the shortcuts and before the Windows uninstall entry; the parsing also by
// sfxbuild, which checks a script with exactly these rules.
//
// Instruction line: "REG=" at the very start, five characters of root token
// ("HKCU," selects HKEY_CURRENT_USER, any other five HKEY_LOCAL_MACHINE), the
// key path up to the next ',', the value name up to the next ',', and the
// rest of the line as data (commas and blanks kept). Nothing is trimmed or
// unquoted. Any other line is ignored.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace setup {

// The start of every instruction line, and the two root tokens the script
// is written with (any five characters other than the first select
// HKEY_LOCAL_MACHINE as the second does).
constexpr const char* kInstructionMark = "REG=";
constexpr const char* kCurrentUserToken = "HKCU,";
constexpr const char* kLocalMachineToken = "HKLM,";

struct TScriptInstruction {
  platform::RegKey root = platform::kHkeyLocalMachine;
  std::string keyPath;
  std::string valueName;  // "" is the key's default value
  std::string data;
};

// False for a line that is no instruction.
bool ParseScriptLine(const std::string& line, TScriptInstruction* instruction);

// Applies "setup.ini" from the setup program's own folder, line by line in
// file order. A missing script applies nothing and is no failure; false
// when the script could not be read or a value not written. Nothing is
// shown here.
bool ApplyRegistryScript();

}  // namespace setup
