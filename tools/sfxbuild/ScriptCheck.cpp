// The setup script check (ScriptCheck.h).
#include "ScriptCheck.h"

#include <algorithm>
#include <vector>

#include "setup/RegistryScript.h"
#include "winrules/PathText.h"
#include "winrules/TextLines.h"

namespace sfxbuild {
namespace {

// Three bytes long, which the erase in LooksLikeInstruction relies on.
constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A line its writer meant as an instruction: "REG" and "=" after any
// byte-order mark and blanks, in any case, blanks allowed before the "=".
bool LooksLikeInstruction(std::string line, bool firstLine) {
  // A byte-order mark can stand only at the start of the text, so on later lines these bytes count
  // as ordinary characters and keep the line from matching.
  if (firstLine && line.rfind(kUtf8ByteOrderMark, 0) == 0) line.erase(0, 3);
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  std::string word = line.substr(0, equals);
  // Drops blanks and control characters anywhere in the word, so "  r eg\t=" still gives "REG".
  // The cast matters where char is signed: bytes from 0x80 up would be negative, count as blanks
  // and vanish.
  word.erase(std::remove_if(
                 word.begin(), word.end(),
                 [](char c) { return static_cast<unsigned char>(c) <= ' '; }),
             word.end());
  return winrules::UpperAscii(word) == "REG";
}

// Looks for the space character and not for tabs. The test for empty comes first because front()
// and back() need at least one character.
bool HasOuterBlank(const std::string& text) {
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

// What the setup program would get wrong in a line it reads as an
// instruction, or "" when it reads what the line says.
std::string Misreading(const std::string& line,
                       const setup::TScriptInstruction& read) {
  // Needs a line that ParseScriptLine accepted: "REG=" fills positions 0 to 3 and the root token 4
  // to 8. A shorter line gives a shorter token, which fails the comparison below.
  const std::string token = line.substr(4, 5);
  if (token != setup::kCurrentUserToken && token != setup::kLocalMachineToken) {
    return "the root " + Quoted(token) + " is neither " +
           Quoted(setup::kCurrentUserToken) + " nor " +
           Quoted(setup::kLocalMachineToken) +
           ": the setup program drops these five characters and writes "
           "under HKEY_LOCAL_MACHINE, key " +
           Quoted(read.keyPath);
  }
  // The root token matched, so the line reaches position 9 and substr cannot throw. What remains
  // is KEY,NAME,DATA.
  const std::string fields = line.substr(9);
  // "Key,Name,1" has two commas and passes, "Key,Name" has one and "Key" none. More than two are
  // accepted, since data may hold commas itself. The empty key is tested first because ",Name,1"
  // has enough commas.
  const std::size_t commas = std::count(fields.begin(), fields.end(), ',');
  if (read.keyPath.empty())
    return "the key path is empty: the setup program would write into the "
           "root key itself";
  if (commas == 0) {
    return "no value name and no data: the setup program writes an empty "
           "string as the default value of key " +
           Quoted(read.keyPath) + " (write KEY,,DATA for the default value)";
  }
  if (commas == 1) {
    return "no ',' before the data: the setup program writes an empty "
           "string as value " +
           Quoted(read.valueName) + " (end the line with ',' for that)";
  }
  if (HasOuterBlank(read.keyPath))
    return "the key path " + Quoted(read.keyPath) +
           " begins or ends with a blank, which the setup program keeps";
  if (HasOuterBlank(read.valueName))
    return "the value name " + Quoted(read.valueName) +
           " begins or ends with a blank, which the setup program keeps";
  return "";
}

}  // namespace

// Reports at most one error for each line, the first that Misreading finds, so a corrected line
// may show another on the next run.
void CheckSetupScript(const std::string& file, const std::string& text,
                      TFindings& findings) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) {
    const int line =
        static_cast<int>(winrules::SplitLines(text.substr(0, nul + 1)).size());
    findings.Error(file, line,
                   "holds a NUL byte (saved as UTF-16?): the setup program "
                   "reads 8-bit ANSI text and would skip its instructions");
    // One finding stands for the whole file; text with a NUL after every letter would otherwise
    // give one for line after line.
    return;
  }
  const std::vector<std::string> lines = winrules::SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    setup::TScriptInstruction read;
    // A line that does not parse is normal in this file, a heading or a remark for example, and
    // passes silently unless it resembles an instruction.
    if (!setup::ParseScriptLine(lines[i], &read)) {
      if (LooksLikeInstruction(lines[i], i == 0)) {
        findings.Error(file, number,
                       "the setup program skips this line: an instruction "
                       "begins with \"REG=\" in upper case at the very start "
                       "of the line (no blank, no byte-order mark before "
                       "it)");
      }
      continue;
    }
    const std::string problem = Misreading(lines[i], read);
    if (!problem.empty()) findings.Error(file, number, problem);
  }
}

}  // namespace sfxbuild
