// Copies the ZIP archive appended to the stub's image out of a copy of the
// executable into "uztemp.zip", skipping the image in front of it.
//
// Callers: DefaultMode (step 4) and the tests.
#pragma once

#include <string>

#include "stub/StubRunError.h"

namespace stub {

// Writes folder + "uztemp.zip" (folder ends in '\') with the bytes of the
// source file from the archive position field onward. Fails on an I/O
// error of the source or the target, and when the position field is not a
// decimal number. A source shorter than the position gives an empty archive
// file; a short write ends the copy without an error.
TStubRunError CarvePayload(const std::string& folder,
                           const std::string& sourcePath);

// The archive position field as a number in *position; fails when it is not
// a decimal number.
TStubRunError ArchivePosition(long* position);

}  // namespace stub
