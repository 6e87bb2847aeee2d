// The setup program's error box (see ErrorBox.h).
#include "setup/ErrorBox.h"

#include <cstdint>

#include "setup/SetupConstants.h"

namespace setup {
namespace {

constexpr std::uint32_t kMbIconStop = 0x10;  // MB_ICONSTOP

}  // namespace

void ShowErrorBox(platform::WindowHandle owner, const std::string& text) {
  platform::Ui().ShowMessageBox(owner, text, kQuestionCaption,
                                platform::kMbOk | kMbIconStop);
}

}  // namespace setup
