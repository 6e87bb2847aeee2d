// Names Windows can create; see WindowsNames.h.
#include "winrules/WindowsNames.h"

#include <cstring>

#include "winrules/PathText.h"

namespace winrules {
namespace {

bool IsDeviceName(const std::string& name) {
  // The device is named by what comes before the first dot ("nul.txt").
  const std::string stem = UpperAscii(name.substr(0, name.find('.')));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
    return true;
  return stem.size() == 4 &&
         (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string UncreatableNameReason(const std::string& name,
                                  const CodePage& codePage) {
  if (name.empty()) return "is empty";
  for (std::size_t at = 0; at < name.size(); at = codePage.NextChar(name, at)) {
    const char c = name[at];
    if (static_cast<unsigned char>(c) < 0x20)
      return "holds a control character";
    if (std::strchr("<>:\"/\\|?*", c) != nullptr)
      return std::string("holds '") + c + "'";
  }
  if (name.back() == '.') return "ends in a dot";
  if (name.back() == ' ') return "ends in a blank";
  if (IsDeviceName(name)) return "is a device name";
  return std::string();
}

}  // namespace winrules
