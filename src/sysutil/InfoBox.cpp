// The "Dialog" information boxes; see InfoBox.h.
#include "sysutil/InfoBox.h"

namespace sysutil {

void ShowInfoBox(platform::WindowHandle owner, const std::string& text) {
  platform::Ui().ShowMessageBox(owner, text, "Dialog",
                                platform::kMbOk | platform::kMbIconInformation);
}

void ShowInfo(const std::string& text) { ShowInfoBox(0, text); }

}  // namespace sysutil
