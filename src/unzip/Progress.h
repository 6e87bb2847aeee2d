// Keeping the stub's progress window alive during a member: the message
// pump, and the per-member percentage with the abort-key test.
// Callers: RefillInput, DecodeStored and ExtractZipMember.
#pragma once

namespace unzip {

// Dispatches every waiting message of the thread; never waits.
void PumpMessages();

// Recomputes the member's progress percentage from the bytes read and, when
// it has moved, sets the abort flag exactly when the abort key is down.
void PollAbortKey();

}  // namespace unzip
