// The one function each Windows program (setup, sarnel) defines as its body.
//
// Callers: the Windows entry in src/platform/win32/ProgramEntry.cpp calls it
// once, after restricting where DLLs load from and installing the Win32
// platform instance; its result is the process's exit code.
#pragma once

int ProgramMain();
