// The body of setup.exe: the portable start-up with the Win32 setup window.
#include "platform/ProgramMain.h"

#include "platform/win32/setup_form/SetupFormWin32.h"
#include "setup/SetupEntry.h"

int ProgramMain() { return setup::RunSetupProgram(setup_form::RunSetupWindow); }
