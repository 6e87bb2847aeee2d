// Member name checks (MemberPath.h).
#include "pak/MemberPath.h"

#include <algorithm>

#include "sysutil/WindowsNames.h"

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

std::string MemberNameProblem(const std::string& relativePath) {
  if (!IsSafeMemberPath(relativePath))
    return "would leave the install folder";
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = relativePath.find('\\', start);
    const std::string component = relativePath.substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    const std::string problem = sysutil::WindowsNameProblem(component);
    if (!problem.empty()) {
      return end == std::string::npos ? problem
                                      : "has a folder \"" + component +
                                            "\" that " + problem;
    }
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

}  // namespace pak
