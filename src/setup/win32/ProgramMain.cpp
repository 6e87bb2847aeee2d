// The body of setup.exe: the portable start-up with the Win32 setup window.
#include "platform/ProgramMain.h"

#include "setup/SetupEntry.h"
#include "setup/win32/SetupFormWin32.h"

int ProgramMain() {
  return setup::RunSetupProgram(setup::win32::RunSetupWindow);
}
