// The output side of the extraction state: writing the window's filled part
// to the output file with the running CRC, and the progress and abort test.
// Callers: every decoder; ExtractZipMember for PumpMessages.
#pragma once

#include <cstdint>

namespace unzip {

// Writes the first n (at most 32768) window bytes and adds them to the CRC,
// also when the write fails. True only if all n bytes were written.
[[nodiscard]] bool WriteWindow(std::uint32_t n);

// Dispatches every waiting message of the thread; never waits.
void PumpMessages();

// Recomputes the member's progress percentage from the bytes read and, when
// it has moved, sets the abort flag exactly when the abort key is down.
void PollAbortKey();

}  // namespace unzip
