// The plain progress windows of the stub; see ProgressWindows.h.
//
// Both are "#32770" windows without a procedure of ours, centred on the
// desktop, with one STATIC label; a failed creation yields a null handle
// that the later calls accept and ignore.
#include "stub/ProgressWindows.h"

#include <cmath>
#include <string>

#include "unzip/ProgressLabel.h"

namespace stub {
namespace {

using platform::Ui;

constexpr int kWindowWidth = 250;
constexpr int kWindowHeight = 75;

struct TProgressWindow {
  platform::WindowHandle window = 0;
  platform::WindowHandle label = 0;
};

TProgressWindow CreateProgressWindow(const std::string& text) {
  const platform::WindowHandle desktop = Ui().DesktopWindow();
  const platform::Rect area = Ui().WindowRect(desktop);
  // The halves are taken in floating point and truncated toward zero, so a
  // desktop 1023 pixels high puts the window at 511 - 25.
  const int x =
      static_cast<int>(std::trunc(area.right / 2.0)) - kWindowWidth / 2;
  const int y = static_cast<int>(std::trunc(area.bottom / 2.0)) - 25;

  TProgressWindow made;
  made.window =
      Ui().CreatePlainWindow(0, "#32770", "Installer", platform::kWsBorder, x,
                             y, kWindowWidth, kWindowHeight, desktop, 0);
  // As wide as the window but 15 pixels in: its right end is clipped.
  made.label = Ui().CreatePlainWindow(0, "STATIC", text,
                                      platform::kWsChild | platform::kWsVisible,
                                      15, 10, kWindowWidth, 20, made.window, 0);
  return made;
}

void ShowProgressWindow(const TProgressWindow& made) {
  Ui().ShowWindowCommand(made.window, platform::kSwShowNormal);
  Ui().ShowWindowCommand(made.label, platform::kSwShowNormal);
  Ui().RepaintWindow(made.window);
}

}  // namespace

platform::WindowHandle ShowCopyingWindow() {
  const TProgressWindow made = CreateProgressWindow("Copying Files...");
  ShowProgressWindow(made);
  return made.window;
}

platform::WindowHandle ShowExtractingWindow() {
  const TProgressWindow made = CreateProgressWindow("Extracting, 0% complete");
  unzip::ProgressLabel = made.label;
  ShowProgressWindow(made);
  return made.window;
}

}  // namespace stub
