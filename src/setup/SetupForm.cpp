// The setup window's event handlers (see SetupForm.h).
#include "setup/SetupForm.h"

#include "setup/InstallProcedure.h"
#include "setup/SetupConstants.h"
#include "sysutil/Folders.h"
#include "sysutil/Launch.h"

namespace setup {

void TfSetup::FormCreate(const std::string& proposedFolder,
                         const std::string& startMenuFolder) {
  window_.SetDirectoryText(proposedFolder);
  window_.SetStartMenuText(startMenuFolder);
}

void TfSetup::BitBtn1Click() {
  if (installing_) return;
  installing_ = true;
  result_ = InstallVeltane(window_, desktopShortcut_);
  installing_ = false;
}

void TfSetup::BitBtn2Click() { window_.CloseWindow(); }

void TfSetup::Label5Click() {
  // A missing file opens nothing and shows nothing.
  sysutil::ShellOpen(sysutil::GetProgramFolder() + kReadMeFileName);
}

}  // namespace setup
