// NextPathToken: splits a path into components in place, for the folder walk
// of ExtractZipMember.
// Callers: ExtractZipMember.
#pragma once

#include "winrules/CodePage.h"

namespace unzip {

// Splits a NUL-terminated path in place, strtok-style: a non-null text starts
// a new walk; null continues the last one (one process-wide continuation).
// Returns the next component, or null when the path is used up. The path is
// read by character in codePage: a second byte is never the separator.
char* NextPathToken(char* text, char separator,
                    const winrules::CodePage& codePage);

}  // namespace unzip
