// The one failure the stub does not swallow: an I/O error while copying the
// appended archive out, an archive position field that is no number, or a
// TEMP value that is no string. It is returned up to the stub's entry, which
// shows it in an error box and ends the run with exit code 1.
//
// Made by: CarvePayload, TempFolders. Shown by: RunStub (StubMain.cpp).
#pragma once

#include <string>

#include "platform/Platform.h"
#include "sysutil/RunError.h"

namespace stub {

using TStubRunError = sysutil::TRunError;

// "I/O error <code>" with what was being done and on which file.
TStubRunError IoError(platform::WinError code, const std::string& action,
                      const std::string& path);

}  // namespace stub
