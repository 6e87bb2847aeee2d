// Text file reading for the setup program (see TextFile.h).
#include "setup/TextFile.h"

#include <cstdint>

#include "platform/Platform.h"

namespace setup {

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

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
  if (ok) *lines = SplitTextLines(text);
  return ok;
}

}  // namespace setup
