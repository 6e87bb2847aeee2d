// InstallToolPlatform for the Linux host build (ToolPlatform.h).
#include "platform/posix/PosixPlatform.h"
#include "pkgtool/ToolPlatform.h"

namespace pkgtool {

void InstallToolPlatform(int argc, const char* const* argv) {
  static platform::posix::PosixPlatform machine;
  machine.SetCommandLine(argc, argv);
  platform::Install(&machine);
}

}  // namespace pkgtool
