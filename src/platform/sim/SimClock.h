// The simulated machine's wall clock: the time stamped on files and keys
// when they change. Shared by SimFiles and SimRegistry; tests set it
// through SimMachine::SetClock.
#pragma once

#include "platform/Platform.h"

namespace sim {

// 2001-01-01 00:00:00 UTC as a FILETIME: a fixed, recognisable default so
// that tests never depend on the host's clock.
constexpr platform::FileTime kDefaultClock = 126227808000000000ull;

struct SimClock {
  platform::FileTime now = kDefaultClock;
};

}  // namespace sim
