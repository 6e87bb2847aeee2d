// The "Dialog" information boxes; see InfoBox.h.
#include "sysutil/InfoBox.h"

#include "sysutil/Boxes.h"

namespace sysutil {

void ShowInfoBox(platform::WindowHandle owner, const std::string& text) {
  ShowBox(owner, text, "Dialog", platform::kMbOk | platform::kMbIconInformation,
          platform::kIdOk);
}

void ShowInfo(const std::string& text) { ShowInfoBox(0, text); }

}  // namespace sysutil
