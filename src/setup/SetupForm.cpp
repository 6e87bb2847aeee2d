// The setup window's event handlers (see SetupForm.h).
#include "setup/SetupForm.h"

#include <exception>

#include "setup/InstallProcedure.h"
#include "setup/SetupBoxes.h"
#include "setup/SetupConstants.h"
#include "sysutil/Folders.h"
#include "sysutil/Launch.h"

namespace setup {

void TfSetup::FormCreate(const std::string& proposedFolder) {
  window_.SetDirectoryText(proposedFolder);
  window_.SetStartMenuText(kDefaultStartMenuFolder);
}

void TfSetup::BitBtn1Click() {
  if (installing_) return;
  installing_ = true;
  try {
    InstallVeltane(window_);
  } catch (const std::exception& error) {
    // The window stays open for another try.
    ShowErrorBox(window_.Handle(), error.what());
  }
  installing_ = false;
}

void TfSetup::BitBtn2Click() { window_.CloseWindow(); }

void TfSetup::Label5Click() {
  // A missing file opens nothing and shows nothing.
  sysutil::ShellOpen(sysutil::GetProgramFolder() + kReadMeFileName);
}

}  // namespace setup
