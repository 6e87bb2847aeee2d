// Reading the switches of a scripted run (see DeploySwitches.h).
#include "sysutil/DeploySwitches.h"

#include "winrules/PathText.h"

namespace sysutil {
namespace {

// The name before '=' (upper-cased, without its '/' or '-') and the value
// after it; false for an argument that is no switch at all.
bool SplitSwitch(const std::string& argument, std::string* name,
                 std::optional<std::string>* value) {
  if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-'))
    return false;
  const std::size_t equals = argument.find('=');
  *name = winrules::UpperAscii(argument.substr(1, equals - 1));
  if (equals != std::string::npos)
    *value = argument.substr(equals + 1);
  else
    value->reset();
  return true;
}

bool IsDeploySwitch(const std::string& argument) {
  std::string name;
  std::optional<std::string> value;
  if (!SplitSwitch(argument, &name, &value)) return false;
  for (const char* known : {"QUIET", "PASSIVE", "DIR", "STARTMENU",
                            "DESKTOPSHORTCUT", "LOG", "?"}) {
    if (name == known) return true;
  }
  return false;
}

// Applies one switch; false when it is none of them or its value is wrong.
bool Apply(const std::string& argument, TDeploySwitches* switches) {
  std::string name;
  std::optional<std::string> value;
  if (!SplitSwitch(argument, &name, &value)) return false;
  if (!value) {
    if (name == "QUIET") return switches->quiet = true;
    if (name == "PASSIVE") return switches->passive = true;
    if (name == "?") return switches->help = true;
    if (name == "REMOVE") return switches->remove = true;
    return false;
  }
  if (name == "STARTMENU") {
    switches->startMenu = *value;
    return true;
  }
  if (value->empty()) return false;
  if (name == "DIR") {
    switches->folder = *value;
    return true;
  }
  if (name == "LOG") {
    switches->logFile = *value;
    return true;
  }
  if (name == "DESKTOPSHORTCUT") {
    const std::string answer = winrules::UpperAscii(*value);
    if (answer != "YES" && answer != "NO") return false;
    switches->desktopShortcut = answer == "YES";
    return true;
  }
  return false;
}

}  // namespace

TDeploySwitches ReadDeploySwitches(const std::vector<std::string>& arguments) {
  TDeploySwitches switches;
  for (const std::string& argument : arguments)
    if (IsDeploySwitch(argument)) switches.any = true;
  if (!switches.any) return switches;
  for (const std::string& argument : arguments) {
    if (!Apply(argument, &switches) && switches.invalid.empty())
      switches.invalid = argument;
  }
  return switches;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    const bool quoted =
        argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    text += quoted ? "\"" + argument + "\"" : argument;
  }
  return text;
}

const char* const kDeploySwitchesHelp =
    "/quiet\tno window and no question: for deployment tools\n"
    "/passive\tprogress only, no question\n"
    "/dir=FOLDER\tthe install folder\n"
    "/startmenu=NAME\tthe start-menu folder\n"
    "/desktopshortcut=yes|no\ta desktop shortcut (no when unattended)\n"
    "/log=FILE\tthe log (%TEMP%\\Veltane Setup DATE-TIME.log)\n"
    "/REMOVE\tremoves Veltane for Windows\n"
    "/?\tthis list\n"
    "\n"
    "Exit codes: 0 done, 1602 cancelled, 1603 failed, 1618 another\n"
    "installation is running, 87 unknown switch, 32 Veltane for Windows\n"
    "is running.";

}  // namespace sysutil
