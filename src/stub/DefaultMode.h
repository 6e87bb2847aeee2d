// The stub's default mode, what a user gets by starting the shipped file:
// copy itself into a package folder in the temporary folder, copy the
// appended archive out, extract it there, leave the remover and its
// registrations, and start the setup program. Started with the switches of
// a scripted run, it passes them on, waits for the setup program and takes
// its exit code, and an unattended run that fails takes back what it left.
//
// Callers: RunStub (StubMain.cpp).
#pragma once

#include "stub/CommandArguments.h"
#include "stub/StubRunError.h"
#include "sysutil/DeploySwitches.h"
#include "sysutil/ExitCodes.h"

namespace stub {

// Returns the failure that ends the run, where it stops; otherwise
// *exitCode is the run's: the setup program's when it was waited for.
// The other failures that the user must hear of are shown in boxes; after
// an incomplete extraction the setup program is not started.
TStubRunError RunDefaultMode(const TStubArguments& arguments,
                             const sysutil::TDeploySwitches& switches,
                             sysutil::TExitCode* exitCode);

}  // namespace stub
