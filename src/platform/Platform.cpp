// The process-wide platform instance.
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Platform* gInstance = nullptr;
}  // namespace

void Install(Platform* instance) { gInstance = instance; }

Platform& Current() {
  if (gInstance == nullptr) {
    std::fputs("platform: no instance installed\n", stderr);
    std::abort();
  }
  return *gInstance;
}

}  // namespace platform
