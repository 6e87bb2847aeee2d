// The setup program's own message boxes (see SetupBoxes.h).
#include "setup/SetupBoxes.h"

#include <cstdint>

#include "setup/SetupConstants.h"

namespace setup {
namespace {

constexpr std::uint32_t kMbIconStop = 0x10;  // MB_ICONSTOP

}  // namespace

bool AskSetupQuestion(const std::string& question) {
  platform::UserInterface& ui = platform::Ui();
  return ui.ShowMessageBox(ui.DesktopWindow(), question, kQuestionCaption,
                           platform::kMbYesNo | platform::kMbIconQuestion) ==
         platform::kIdYes;
}

void ShowErrorBox(platform::WindowHandle owner, const std::string& text) {
  platform::Ui().ShowMessageBox(owner, text, kQuestionCaption,
                                platform::kMbOk | kMbIconStop);
}

}  // namespace setup
