// Text file reading for the setup program (see TextFile.h).
#include "setup/TextFile.h"

#include <cstdint>

#include "platform/Platform.h"
#include "winrules/TextLines.h"

namespace setup {

bool ReadTextLines(const std::string& path, std::vector<std::string>* lines) {
  platform::FileSystem& files = platform::Files();
  platform::FileHandle handle = platform::kInvalidFile;
  if (files.Open(path, platform::kAccessRead, platform::kShareRead,
                 platform::Disposition::kOpenExisting,
                 &handle) != platform::kErrSuccess)
    return false;
  std::string text;
  char buffer[4096];
  bool ok = true;
  for (;;) {
    std::uint32_t done = 0;
    if (files.Read(handle, buffer, sizeof buffer, &done) !=
        platform::kErrSuccess) {
      ok = false;
      break;
    }
    if (done == 0) break;
    text.append(buffer, done);
  }
  files.Close(handle);
  if (ok) *lines = winrules::SplitLines(text);
  return ok;
}

}  // namespace setup
