// The setup program's own message boxes: its Yes/No questions, captioned
// "Setup" and owned by the desktop window, and the box that shows an error
// that stopped a procedure. Used by the install and uninstall procedures.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace setup {

// Question icon, Yes and No; true only for Yes. The desktop owns the box, so
// the setup window stays enabled under it. An unattended run asks nothing:
// unattendedAnswer is the answer.
bool AskSetupQuestion(const std::string& question, bool unattendedAnswer);

// Caption "Setup", stop icon, OK: the reason a procedure stopped (a package
// that cannot be opened, a registry value of the wrong type).
void ShowErrorBox(platform::WindowHandle owner, const std::string& text);

}  // namespace setup
