// The setup window's event handlers, apart from any window system: the
// Win32 binding calls them from its control notifications, tests call them
// directly with a recording window, and a quiet run with a window that
// shows nothing.
#pragma once

#include <optional>
#include <string>

#include "setup/SetupWindow.h"
#include "sysutil/ExitCodes.h"

namespace setup {

class TfSetup {
 public:
  // desktopShortcut, when given, answers the install's desktop-shortcut
  // question without asking it.
  explicit TfSetup(TSetupWindow& window,
                   std::optional<bool> desktopShortcut = std::nullopt)
      : window_(window), desktopShortcut_(desktopShortcut) {}

  // Proposes the install folder and the start-menu folder.
  void FormCreate(const std::string& proposedFolder,
                  const std::string& startMenuFolder);
  // Install: runs the install procedure. A press that arrives while a run is
  // still going (the question boxes keep the window enabled) is ignored.
  void BitBtn1Click();
  // Cancel: closes the window; nothing is changed.
  void BitBtn2Click();
  // The read-me line: opens "ReadMe.rtf" beside the setup program.
  void Label5Click();

  // The program's exit code: that of the last install, or kExitCancelled
  // while none was started.
  sysutil::TExitCode Result() const { return result_; }

 private:
  TSetupWindow& window_;
  std::optional<bool> desktopShortcut_;
  bool installing_ = false;
  sysutil::TExitCode result_ = sysutil::kExitCancelled;
};

}  // namespace setup
