// Parsing and applying the setup script (see RegistryScript.h).
#include "setup/RegistryScript.h"

#include <vector>

#include "setup/SetupConstants.h"
#include "setup/TextFile.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
#include "sysutil/RegistryCalls.h"
#include "winrules/PathText.h"

namespace setup {

bool ParseScriptLine(const std::string& line, TScriptInstruction* instruction) {
  // Upper case and at position 1 only: "reg=" and " REG=" are no
  // instructions.
  if (line.compare(0, 4, kInstructionMark) != 0) return false;
  std::string rest = line.substr(4);
  instruction->root = rest.compare(0, 5, kCurrentUserToken) == 0
                          ? platform::kHkeyCurrentUser
                          : platform::kHkeyLocalMachine;
  // Five characters go whatever they are, so a line without a root token
  // loses the start of its key path.
  rest.erase(0, 5);
  instruction->keyPath = winrules::SplitFirstToken(rest, ",");
  instruction->valueName = winrules::SplitFirstToken(rest, ",");
  instruction->data = rest;
  return true;
}

bool ApplyRegistryScript() {
  const std::string script = sysutil::GetProgramFolder() + kScriptFileName;
  if (!sysutil::FileExists(script)) return true;
  std::vector<std::string> lines;
  const platform::WinError error = ReadTextLines(script, &lines);
  if (error != platform::kErrSuccess) {
    sysutil::LogError("could not read the setup script " + script, error);
    return false;
  }
  bool applied = true;
  TScriptInstruction instruction;
  for (const std::string& line : lines) {
    if (!ParseScriptLine(line, &instruction)) continue;
    if (!sysutil::WriteRegString(instruction.root, instruction.keyPath,
                                 instruction.valueName, instruction.data))
      applied = false;
  }
  return applied;
}

}  // namespace setup
