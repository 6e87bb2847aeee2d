// The run's named mutex (see RunMutex.h).
#include "sysutil/RunMutex.h"

namespace sysutil {

TRunMutex::~TRunMutex() {
  if (held_) platform::Sys().ReleaseNamedMutex(handle_);
}

bool TRunMutex::Take(const char* name) {
  held_ = platform::Sys().AcquireNamedMutex(name, &handle_) ==
          platform::kErrSuccess;
  return held_;
}

}  // namespace sysutil
