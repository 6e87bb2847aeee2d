// Text file reading for the setup program (see TextFile.h).
#include "setup/TextFile.h"

#include <cstdint>

#include "platform/Platform.h"
#include "winrules/TextLines.h"

namespace setup {

platform::WinError ReadTextLines(const std::string& path,
                                 std::vector<std::string>* lines) {
  platform::FileSystem& files = platform::Files();
  platform::FileHandle handle = platform::kInvalidFile;
  platform::WinError error =
      files.Open(path, platform::kAccessRead, platform::kShareRead,
                 platform::Disposition::kOpenExisting, &handle);
  if (error != platform::kErrSuccess) return error;
  std::string text;
  char buffer[4096];
  for (;;) {
    std::uint32_t done = 0;
    error = files.Read(handle, buffer, sizeof buffer, &done);
    if (error != platform::kErrSuccess || done == 0) break;
    text.append(buffer, done);
  }
  files.Close(handle);
  if (error == platform::kErrSuccess) *lines = winrules::SplitLines(text);
  return error;
}

}  // namespace setup
