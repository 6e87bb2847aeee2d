// The stub's default mode, what a user gets by starting the shipped file:
// copy itself into a package folder in the temporary folder, copy the
// appended archive out, extract it there, leave the remover and its
// registrations, and start the setup program.
//
// Callers: RunStub (StubMain.cpp).
#pragma once

#include "stub/CommandArguments.h"
#include "stub/StubRunError.h"

namespace stub {

// Returns the failure that ends the run, where it stops. The other failures
// that the user must hear of are shown in boxes; after an incomplete
// extraction the setup program is not started.
TStubRunError RunDefaultMode(const TStubArguments& arguments);

}  // namespace stub
