// Member name checks (MemberPath.h).
#include "pak/MemberPath.h"

#include <algorithm>

#include "winrules/PathComponents.h"
#include "winrules/PathRoot.h"

namespace pak {

std::string MemberRelativePath(const std::string& memberName,
                               const winrules::CodePage& codePage) {
  // No second byte of a double-byte character is a '/'.
  std::string path = memberName;
  std::replace(path.begin(), path.end(), '/', '\\');
  return winrules::WithoutSelfComponents(path, codePage);
}

bool IsSafeMemberPath(const std::string& relativePath) {
  // ':' also opens an NTFS stream ("x.dll:stream"), so it is refused
  // anywhere, not only as a drive.
  return !relativePath.empty() &&
         winrules::RootOf(relativePath) == winrules::PathRoot::kRelative &&
         relativePath.find(':') == std::string::npos &&
         !winrules::HasDotComponent(relativePath);
}

}  // namespace pak
