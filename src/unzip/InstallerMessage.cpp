// ShowInstallerMessage (see Unzip.h): every box of the extraction is an
// owner-less box captioned "Installer".
#include "platform/Platform.h"
#include "sysutil/Boxes.h"
#include "unzip/Unzip.h"

namespace unzip {

int ShowInstallerMessage(const std::string& text, std::uint32_t type) {
  // Unattended, only the extract-to-folder mode's question could ask, and
  // that mode is never run so: No would be the safe answer.
  return sysutil::ShowBox(
      0, text, "Installer", type,
      (type & platform::kMbYesNo) != 0 ? platform::kIdNo : platform::kIdOk);
}

}  // namespace unzip
