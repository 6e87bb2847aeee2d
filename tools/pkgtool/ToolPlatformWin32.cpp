// InstallToolPlatform for the Windows build (ToolPlatform.h): the Win32
// backend takes its command line from the process itself.
#include "platform/win32/Win32Platform.h"
#include "pkgtool/ToolPlatform.h"

namespace pkgtool {

void InstallToolPlatform(int, const char* const*) {
  static platform::win32::Win32Platform machine;
  platform::Install(&machine);
}

}  // namespace pkgtool
