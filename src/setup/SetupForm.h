// The setup window's event handlers, apart from any window system: the
// Win32 binding calls them from its control notifications, tests call them
// directly with a recording window.
#pragma once

#include <string>

#include "setup/SetupWindow.h"

namespace setup {

class TfSetup {
 public:
  explicit TfSetup(TSetupWindow& window) : window_(window) {}

  // Proposes the install folder and the default start-menu folder.
  void FormCreate(const std::string& proposedFolder);
  // Install: runs the install procedure. A press that arrives while a run is
  // still going (the question boxes keep the window enabled) is ignored. An
  // error that leaves the procedure (a package that cannot be opened) is
  // shown in an error box and the window stays open.
  void BitBtn1Click();
  // Cancel: closes the window; nothing is changed.
  void BitBtn2Click();
  // The read-me line: opens "ReadMe.rtf" beside the setup program.
  void Label5Click();

 private:
  TSetupWindow& window_;
  bool installing_ = false;
};

}  // namespace setup
