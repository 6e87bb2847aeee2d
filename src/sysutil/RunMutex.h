// The named mutexes that keep a second install or removal of the product
// out while one runs: the setup program holds its own for its whole run, the
// stub its own; a stub also refuses while a setup program runs, whose
// package folder it would overwrite. Global, so that a run in another
// session (a deployment tool's, as the system account) counts too.
// Callers: the programs' start-up.
#pragma once

#include "platform/Platform.h"

namespace sysutil {

constexpr const char* kSetupRunMutex = "Global\\Veltane for Windows Setup";
constexpr const char* kStubRunMutex = "Global\\Veltane for Windows Installer";

class TRunMutex {
 public:
  TRunMutex() = default;
  TRunMutex(const TRunMutex&) = delete;
  TRunMutex& operator=(const TRunMutex&) = delete;
  ~TRunMutex();

  // False when another process holds it, or one of an account that this one
  // may not see into.
  bool Take(const char* name);

 private:
  platform::MutexHandle handle_ = 0;
  bool held_ = false;
};

}  // namespace sysutil
