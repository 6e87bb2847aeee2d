// Program-field parsing for the "123" mode; see ParseSetupField.h.
#include "stub/ParseSetupField.h"

#include "winrules/PathText.h"

namespace stub {

std::string ParseSetupField(const std::string& field) {
  std::string name = field;
  const auto bar = name.find('|');
  if (bar != std::string::npos) name.erase(0, bar + 1);
  const auto star = name.find('*');
  if (star != std::string::npos) name.erase(star, 1);
  return winrules::TrimBlanks(name);
}

bool StartsWithoutAsking(const std::string& field) {
  return field.find('*') != std::string::npos;
}

}  // namespace stub
