// The setup window of a quiet run, which shows nothing: the install
// procedure reads its folders from the run's switches, and its status,
// progress and closing go nowhere (the log has the steps). Used by the
// setup program's start-up.
#pragma once

#include <string>

#include "setup/SetupWindow.h"

namespace setup {

class TQuietSetupWindow : public TSetupWindow {
 public:
  std::string DirectoryText() override { return directory_; }
  std::string StartMenuText() override { return startMenu_; }
  void SetDirectoryText(const std::string& text) override { directory_ = text; }
  void SetStartMenuText(const std::string& text) override { startMenu_ = text; }
  void SetStatusText(const std::string&) override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void RepaintNow() override {}
  void CloseWindow() override {}
  platform::WindowHandle Handle() override { return 0; }

 private:
  std::string directory_;
  std::string startMenu_;
};

}  // namespace setup
