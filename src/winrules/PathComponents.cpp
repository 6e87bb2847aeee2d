// Dot components (see PathComponents.h).
#include "winrules/PathComponents.h"

namespace winrules {

std::string_view TrimTrailingDotsAndBlanks(std::string_view name) {
  const std::size_t end = name.find_last_not_of(". ");
  return name.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

bool IsDotComponent(std::string_view component) {
  return component.find('.') != std::string_view::npos &&
         TrimTrailingDotsAndBlanks(component).empty();
}

bool HasDotComponent(std::string_view path) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find_first_of("\\/", start);
    if (IsDotComponent(path.substr(start, end - start))) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

std::string WithoutSelfComponents(std::string_view path,
                                  const CodePage& codePage) {
  std::string kept;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < path.size() && path[end] != '\\')
      end = codePage.NextChar(path, end);
    const bool last = end >= path.size();
    const std::string_view component = path.substr(start, end - start);
    if (component != ".") {
      kept += component;
      if (!last) kept += '\\';
    }
    if (last) return kept;
    start = end + 1;
  }
}

}  // namespace winrules
