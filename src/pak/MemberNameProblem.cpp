// The member name check (MemberNameProblem.h).
#include "pak/MemberNameProblem.h"

#include "pak/MemberPath.h"
#include "pak/PakGlobals.h"
#include "winrules/WindowsNames.h"

namespace pak {

std::string MemberNameProblem(const std::string& relativePath,
                              const winrules::CodePage& codePage) {
  if (!IsSafeMemberPath(relativePath)) return "would leave the install folder";
  // A directory entry keeps a NUL behind the name.
  if (relativePath.size() > kNameSize - 1)
    return "is longer than " + std::to_string(kNameSize - 1) + " characters";
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end =
        codePage.FindFirstOf(relativePath, "\\", start);
    const std::string component = relativePath.substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    const std::string problem =
        winrules::UncreatableNameReason(component, codePage);
    if (!problem.empty()) {
      return end == std::string::npos
                 ? problem
                 : "has a folder \"" + component + "\" that " + problem;
    }
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

}  // namespace pak
