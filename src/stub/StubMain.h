// The stub's entry: picks the mode by the first argument, runs it, and turns
// the few failures that end a run into an error box and exit code 1.
//
// Callers: the Windows program's ProgramMain (SarnelMain.cpp) and the tests.
#pragma once

namespace stub {

// The process's exit code: 0 after every mode, 1 after an unhandled error.
int RunStub();

}  // namespace stub
