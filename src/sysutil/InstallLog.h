// The run's log: one text file that the stub and the setup program it starts
// both write, a line per event: "2026-12-18 05:12:03.250 setup: text". Each
// line is appended to the file at once, so that a run that crashes leaves
// what it did; a log that cannot be written is given up without a word and
// never changes the run.
//
// Process-wide, like the programs' other run values. Callers: the programs'
// start-up opens it; every layer from sysutil up writes to it.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace sysutil {

// Opens (or continues) the log at path for the program named (a short word:
// "stub", "setup"), through the files of the platform installed now, which
// it keeps: a platform installed later (a journal of the run's changes) does
// not see the log.
void StartLog(const std::string& path, const std::string& program);
// Closes it; later lines go nowhere.
void StopLog();
// The open log's path, or "" when there is none.
std::string LogPath();

void Log(const std::string& text);
// "what: error N (the system's text)"; LogIfError writes nothing for
// kErrSuccess.
void LogError(const std::string& what, platform::WinError error);
void LogIfError(const std::string& what, platform::WinError error);

// %TEMP%\Veltane Setup YYYYMMDD-HHMMSS.log, from the local time now.
std::string DefaultLogPath();

// The first line of a run: the program file and its version, the command
// line, the Windows version code and record, and whether the program has
// administrator rights.
void LogRunStart(const std::string& version);

}  // namespace sysutil
