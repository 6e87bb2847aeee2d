// The body of the sarnel Windows program; the platform's Windows entry calls
// it after installing the Win32 backend.
#include "platform/ProgramMain.h"
#include "stub/StubMain.h"

int ProgramMain() { return stub::RunStub(); }
