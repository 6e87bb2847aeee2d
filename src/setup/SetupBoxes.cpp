// The setup program's own message boxes (see SetupBoxes.h).
#include "setup/SetupBoxes.h"

#include "setup/SetupConstants.h"
#include "sysutil/Boxes.h"

namespace setup {

bool AskSetupQuestion(const std::string& question, bool unattendedAnswer) {
  return sysutil::ShowBox(
             platform::Ui().DesktopWindow(), question, kQuestionCaption,
             platform::kMbYesNo | platform::kMbIconQuestion,
             unattendedAnswer ? platform::kIdYes : platform::kIdNo) ==
         platform::kIdYes;
}

void ShowErrorBox(platform::WindowHandle owner, const std::string& text) {
  sysutil::ShowBox(owner, text, kQuestionCaption,
                   platform::kMbOk | platform::kMbIconStop, platform::kIdOk);
}

}  // namespace setup
