// The host tools' platform with recorded message boxes (RecordingPlatform.h).
#include "common/RecordingPlatform.h"

namespace tools {

TRecordingPlatform::TRecordingPlatform(int argc, const char* const* argv) {
  posix_.SetCommandLine(argc, argv);
}

int TRecordingPlatform::TRecordingUi::ShowMessageBox(
    platform::WindowHandle, const std::string& text,
    const std::string& caption, std::uint32_t) {
  boxes.push_back({caption, text});
  return platform::kIdOk;
}

platform::WindowHandle TRecordingPlatform::TRecordingUi::DesktopWindow() {
  return inner_.DesktopWindow();
}

platform::Rect TRecordingPlatform::TRecordingUi::WindowRect(
    platform::WindowHandle window) {
  return inner_.WindowRect(window);
}

std::int16_t TRecordingPlatform::TRecordingUi::AsyncKeyState(int virtualKey) {
  return inner_.AsyncKeyState(virtualKey);
}

void TRecordingPlatform::TRecordingUi::PumpWaitingMessages() {
  inner_.PumpWaitingMessages();
}

platform::WindowHandle TRecordingPlatform::TRecordingUi::CreatePlainWindow(
    std::uint32_t exStyle, const std::string& className,
    const std::string& text, std::uint32_t style, int x, int y, int width,
    int height, platform::WindowHandle parent, int id) {
  return inner_.CreatePlainWindow(exStyle, className, text, style, x, y,
                                  width, height, parent, id);
}

void TRecordingPlatform::TRecordingUi::ShowWindowCommand(
    platform::WindowHandle window, int command) {
  inner_.ShowWindowCommand(window, command);
}

void TRecordingPlatform::TRecordingUi::RepaintWindow(
    platform::WindowHandle window) {
  inner_.RepaintWindow(window);
}

void TRecordingPlatform::TRecordingUi::SetText(platform::WindowHandle window,
                                               const std::string& text) {
  inner_.SetText(window, text);
}

}  // namespace tools
