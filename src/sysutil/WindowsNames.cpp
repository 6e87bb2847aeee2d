// The rules on names that Windows can create (WindowsNames.h).
#include "sysutil/WindowsNames.h"

#include <cstring>

#include "sysutil/PathText.h"

namespace sysutil {
namespace {

// NTFS and FAT long names alike: 255 characters per component.
constexpr std::size_t kLongestName = 255;

bool IsDeviceName(const std::string& name) {
  // The device is found by the part before the first dot, blanks before
  // that dot ignored: "con .txt" and "Nul.rt_" open devices too.
  std::string base = name.substr(0, name.find('.'));
  base.erase(base.find_last_not_of(' ') + 1);
  base = UpperAscii(base);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (base == device) return true;
  return base.size() == 4 &&
         (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string WindowsNameProblem(const std::string& name) {
  if (name.empty()) return "is empty";
  if (name.size() > kLongestName)
    return "is longer than " + std::to_string(kLongestName) + " characters";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20)
      return "holds a control character";
    if (std::strchr("<>:\"/\\|?*", c) != nullptr)
      return std::string("holds the character '") + c +
             "', which Windows does not allow in names";
  }
  if (name.back() == '.' || name.back() == ' ')
    return "ends in a dot or a blank, which Windows drops from names";
  if (IsDeviceName(name))
    return "is a device name, which opens the device instead of a file";
  return "";
}

}  // namespace sysutil
