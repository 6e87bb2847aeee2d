// NextPathToken: splits a path into components in place, for the folder walk
// of ExtractZipMember.
// Callers: ExtractZipMember.
#pragma once

namespace unzip {

// Splits a NUL-terminated path in place, strtok-style: a non-null text starts
// a new walk; null continues the last one (one process-wide continuation).
// Returns the next component, or null when the path is used up.
char* NextPathToken(char* text, char separator);

}  // namespace unzip
