// The run's style and its message boxes (see Boxes.h).
#include "sysutil/Boxes.h"

#include "sysutil/InstallLog.h"

namespace sysutil {
namespace {

TRunStyle& Style() {
  static TRunStyle style = TRunStyle::kInteractive;
  return style;
}

std::string AnswerName(int answer) {
  switch (answer) {
    case platform::kIdOk:
      return "OK";
    case platform::kIdCancel:
      return "Cancel";
    case platform::kIdYes:
      return "Yes";
    case platform::kIdNo:
      return "No";
    default:
      return std::to_string(answer);
  }
}

}  // namespace

void SetRunStyle(TRunStyle style) { Style() = style; }

TRunStyle RunStyle() { return Style(); }

bool IsUnattended() { return Style() != TRunStyle::kInteractive; }

int ShowBox(platform::WindowHandle owner, const std::string& text,
            const std::string& caption, std::uint32_t type,
            int unattendedAnswer) {
  const bool shown = !IsUnattended();
  const int answer =
      shown ? platform::Ui().ShowMessageBox(owner, text, caption, type)
            : unattendedAnswer;
  Log(std::string("box \"") + caption + "\" " +
      (shown ? "shown" : "not shown (unattended)") + ": \"" + text + "\" -> " +
      AnswerName(answer));
  return answer;
}

}  // namespace sysutil
