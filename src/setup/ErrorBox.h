// The box in which the setup program shows an error that left a procedure
// (a package that cannot be opened, a registry value of the wrong type):
// caption "Setup", stop icon, OK. Used by the form's Install handler and by
// the start-up around the uninstall procedure.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace setup {

void ShowErrorBox(platform::WindowHandle owner, const std::string& text);

}  // namespace setup
