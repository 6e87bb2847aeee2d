// The information boxes captioned "Dialog". Used by the setup program's
// failure notices (ShowInfoBox) and by the stub's "SIZE" mode (ShowInfo).
#pragma once

#include <string>

#include "platform/Platform.h"

namespace sysutil {

// A modal box with one OK button and the information icon; the answer is
// not used.
void ShowInfoBox(platform::WindowHandle owner, const std::string& text);
// The same with no owner window.
void ShowInfo(const std::string& text);

}  // namespace sysutil
