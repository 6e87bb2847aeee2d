// Member name checks (MemberPath.h).
#include "pak/MemberPath.h"

#include <algorithm>

namespace pak {
namespace {

bool IsParentComponent(const std::string& component) {
  const bool onlyDotsAndSpaces =
      component.find_first_not_of(". ") == std::string::npos;
  return onlyDotsAndSpaces &&
         std::count(component.begin(), component.end(), '.') >= 2;
}

}  // namespace

std::string MemberRelativePath(const std::string& memberName) {
  std::string path = memberName;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool IsSafeMemberPath(const std::string& relativePath) {
  if (relativePath.empty() || relativePath.front() == '\\' ||
      relativePath.find(':') != std::string::npos)
    return false;
  std::string::size_type start = 0;
  while (start <= relativePath.size()) {
    std::string::size_type end = relativePath.find('\\', start);
    if (end == std::string::npos) end = relativePath.size();
    if (IsParentComponent(relativePath.substr(start, end - start)))
      return false;
    start = end + 1;
  }
  return true;
}

}  // namespace pak
