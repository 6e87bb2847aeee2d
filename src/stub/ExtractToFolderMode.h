// The "123" mode: extract a "uztemp.zip" that already lies beside the stub
// (or in the folder after "RD"), into the install-folder field's folder when
// it is set, then offer to start the program of the program field.
//
// Callers: RunStub (StubMain.cpp).
#pragma once

#include "stub/CommandArguments.h"

namespace stub {

void RunExtractToFolderMode(const TStubArguments& arguments);

}  // namespace stub
