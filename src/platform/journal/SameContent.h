// Whether two files hold the same bytes, read through the platform: the
// journal's test of whether a call that failed changed the file it had
// backed up. Callers: TFileJournal.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace platform::journal {

// False also when either file cannot be read to its end.
bool SameContent(FileSystem& files, const std::string& a, const std::string& b);

}  // namespace platform::journal
