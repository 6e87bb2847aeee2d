// ShowInstallerMessage (see Unzip.h): every box of the extraction is an
// owner-less box captioned "Installer".
#include "platform/Platform.h"
#include "unzip/Unzip.h"

namespace unzip {

int ShowInstallerMessage(const std::string& text, std::uint32_t type) {
  return platform::Ui().ShowMessageBox(0, text, "Installer", type);
}

}  // namespace unzip
