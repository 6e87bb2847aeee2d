// The host tools' platform with recorded message boxes (RecordingPlatform.h).
#include "common/RecordingPlatform.h"

namespace tools {

// Gives the wrapped posix platform the command line and answers message boxes at once, so a run
// never waits for a user.
TRecordingPlatform::TRecordingPlatform(int argc, const char* const* argv) {
  posix_.SetCommandLine(argc, argv);
}

int TRecordingPlatform::TRecordingUi::ShowMessageBox(platform::WindowHandle,
                                                     const std::string& text,
                                                     const std::string& caption,
                                                     std::uint32_t) {
  // The caption goes first here, in TShownBox's field order, though the parameters bring the text
  // first.
  boxes.push_back({caption, text});
  return platform::kIdOk;
}

}  // namespace tools
