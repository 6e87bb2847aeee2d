// What the install procedure, the package extraction's progress and the
// form's handlers may do with the setup window. The Win32 binding
// (src/setup/win32) implements it over real controls; tests
// implement it with a recording window so that install and uninstall run
// whole on the simulated machine.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace setup {

class TSetupWindow {
 public:
  virtual ~TSetupWindow() = default;

  // The texts of edtDirectory and edtStartMenu, exactly as typed.
  virtual std::string DirectoryText() = 0;
  virtual std::string StartMenuText() = 0;
  virtual void SetDirectoryText(const std::string& text) = 0;
  virtual void SetStartMenuText(const std::string& text) = 0;

  // The status label Label4.
  virtual void SetStatusText(const std::string& text) = 0;
  // The progress bar pb1 (its minimum is 0).
  virtual void SetProgressMax(int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
  // Paints the whole window at once, without handling any input.
  virtual void RepaintNow() = 0;
  // Closes the window, which ends the program.
  virtual void CloseWindow() = 0;
  // Owner of the failure notices.
  virtual platform::WindowHandle Handle() = 0;

  // The status line: the label shows the text and the window is painted
  // before the next step starts.
  void ShowStatus(const std::string& text) {
    SetStatusText(text);
    RepaintNow();
  }
};

}  // namespace setup
