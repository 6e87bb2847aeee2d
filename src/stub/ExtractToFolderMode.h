// The "123" mode: extract a "uztemp.zip" that already lies beside the stub
// (or in the folder after "RD"), into the install-folder field's folder when
// it is set, then offer to start the program of the program field.
//
// Callers: RunStub (StubMain.cpp).
#pragma once

#include "stub/CommandArguments.h"
#include "stub/StubRunError.h"

namespace stub {

// Returns the failure that ends the run (the temporary folder unreadable
// while registering a removal), where it stops.
TStubRunError RunExtractToFolderMode(const TStubArguments& arguments);

}  // namespace stub
