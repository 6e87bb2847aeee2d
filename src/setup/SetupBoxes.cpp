// The setup program's own message boxes (see SetupBoxes.h).
#include "setup/SetupBoxes.h"

#include "setup/SetupConstants.h"

namespace setup {

bool AskSetupQuestion(const std::string& question) {
  platform::UserInterface& ui = platform::Ui();
  return ui.ShowMessageBox(ui.DesktopWindow(), question, kQuestionCaption,
                           platform::kMbYesNo | platform::kMbIconQuestion) ==
         platform::kIdYes;
}

void ShowErrorBox(platform::WindowHandle owner, const std::string& text) {
  platform::Ui().ShowMessageBox(owner, text, kQuestionCaption,
                                platform::kMbOk | platform::kMbIconStop);
}

}  // namespace setup
