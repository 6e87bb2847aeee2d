// The stub's entry: picks the mode by the first argument, runs it, and turns
// the few failures that end a run into an error box. The default mode reads
// the switches of a scripted run, keeps its log, and keeps a second run
// out.
//
// Callers: the Windows program's ProgramMain (SarnelMain.cpp) and the tests.
#pragma once

namespace stub {

// The process's exit code. The default mode's is a sysutil::TExitCode (the
// setup program's when it waited for it); the others end with 0, or 1
// after an unhandled error.
int RunStub();

}  // namespace stub
