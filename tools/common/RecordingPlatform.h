// The Linux platform of the host tools with the message boxes kept instead
// of shown: the ZIP engine reports every problem in a box, and a tool that
// runs the engine decides itself how to print them and what they mean for
// its exit status.
//
// Callers: sarnel-unzip and sfxbuild's read-back; each installs one
// instance for the run of the engine.
#pragma once

#include <string>
#include <vector>

#include "platform/posix/PosixPlatform.h"

namespace tools {

struct TShownBox {
  std::string caption;
  std::string text;
};

class TRecordingPlatform final : public platform::Platform {
 public:
  TRecordingPlatform(int argc, const char* const* argv);
  platform::FileSystem& Files() override { return posix_.Files(); }
  platform::Registry& Reg() override { return posix_.Reg(); }
  platform::System& Sys() override { return posix_.Sys(); }
  platform::Shell& Shl() override { return posix_.Shl(); }
  platform::UserInterface& Ui() override { return ui_; }
  // Every box since the instance was made, in order; each was answered OK.
  const std::vector<TShownBox>& Boxes() const { return ui_.boxes; }

 private:
  // The posix interface, but a box is recorded and answered OK.
  class TRecordingUi final : public platform::posix::PosixUserInterface {
   public:
    int ShowMessageBox(platform::WindowHandle, const std::string& text,
                       const std::string& caption, std::uint32_t) override;
    std::vector<TShownBox> boxes;
  };

  platform::posix::PosixPlatform posix_;
  TRecordingUi ui_;
};

}  // namespace tools
