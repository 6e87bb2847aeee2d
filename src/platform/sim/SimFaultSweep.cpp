// State listing and the sweep loop (see SimFaultSweep.h).
#include "platform/sim/SimFaultSweep.h"

#include <algorithm>
#include <iterator>

namespace sim {
namespace {

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

}  // namespace

std::vector<std::string> MachineState(SimMachine& machine) {
  std::vector<std::string> lines;
  for (const std::string& path : machine.Files().AllPaths()) {
    if (machine.Sys().AnsiCodePage().EndsWith(path, '\\')) {
      lines.push_back(path);
      continue;
    }
    lines.push_back(path + " [" +
                    std::to_string(machine.Files().GetAttributes(path)) + "] " +
                    Hex(machine.Files().FileContent(path).value_or("")));
  }
  for (const SimRegistry::KeyListing& key : machine.Reg().AllKeys()) {
    const std::string path =
        std::string(key.root == platform::kHkeyLocalMachine ? "HKLM\\"
                                                            : "HKCU\\") +
        key.path;
    lines.push_back(path);
    for (const auto& [name, value] : key.values)
      lines.push_back(path + " : " + name + " = " + std::to_string(value.type) +
                      ":" + Hex(value.bytes));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string StateDifferences(const std::vector<std::string>& got,
                             const std::vector<std::string>& expected) {
  // Both lists are sorted.
  std::vector<std::string> onlyGot, onlyExpected;
  std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(),
                      std::back_inserter(onlyGot));
  std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(),
                      std::back_inserter(onlyExpected));
  std::string out;
  for (const std::string& line : onlyGot)
    out += "  - " + line.substr(0, 160) + "\n";
  for (const std::string& line : onlyExpected)
    out += "  + " + line.substr(0, 160) + "\n";
  return out;
}

std::vector<std::string> StateOutside(
    const std::vector<std::string>& state,
    const std::vector<std::string>& prefixes) {
  std::vector<std::string> kept;
  for (const std::string& line : state) {
    const bool inside = std::any_of(
        prefixes.begin(), prefixes.end(), [&](const std::string& prefix) {
          return line.compare(0, prefix.size(), prefix) == 0;
        });
    if (!inside) kept.push_back(line);
  }
  return kept;
}

int SweepFault(const std::function<bool(int at)>& run) {
  int struck = 0;
  for (int at = 1; run(at); ++at) ++struck;
  return struck;
}

}  // namespace sim
