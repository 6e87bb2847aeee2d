// Parsing and applying the setup script (see RegistryScript.h).
#include "setup/RegistryScript.h"

#include <exception>
#include <vector>

#include "setup/SetupConstants.h"
#include "setup/TextFile.h"
#include "sysutil/Folders.h"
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

void ApplyRegistryScript() {
  // One guard around loading and applying: whatever fails ends the script
  // quietly and the installation goes on.
  try {
    std::vector<std::string> lines;
    if (!ReadTextLines(sysutil::GetProgramFolder() + kScriptFileName, &lines))
      return;
    TScriptInstruction instruction;
    for (const std::string& line : lines) {
      if (!ParseScriptLine(line, &instruction)) continue;
      sysutil::WriteRegString(instruction.root, instruction.keyPath,
                              instruction.valueName, instruction.data);
    }
  } catch (const std::exception&) {
  }
}

}  // namespace setup
