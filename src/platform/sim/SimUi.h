// The simulated machine's windows and user: message boxes answered from a
// script, key presses from a script, and a record of every window the
// program makes and everything it does to them. SimMachine owns one; tests
// reach it through SimMachine::Ui().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace sim {

struct MessageBoxCall {
  platform::WindowHandle owner = 0;
  std::string text;
  std::string caption;
  std::uint32_t type = 0;
  int answer = 0;         // what the program was given
  bool scripted = false;  // false when the default answer was used
};

struct SimWindow {
  platform::WindowHandle handle = 0;
  std::uint32_t exStyle = 0;
  std::string className;
  std::string text;  // the current text
  std::uint32_t style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  platform::WindowHandle parent = 0;
  int id = 0;
  bool visible = false;
  std::vector<std::string> textLog;  // every SetText, in order
  std::vector<int> showCommands;     // every ShowWindowCommand, in order
  int repaints = 0;                  // RepaintWindow calls
};

// The desktop window's handle.
constexpr platform::WindowHandle kSimDesktopWindow = 0x10010;

class SimUi : public platform::UserInterface {
 public:
  SimUi();

  // --- platform::UserInterface -----------------------------------------------
  int ShowMessageBox(platform::WindowHandle owner, const std::string& text,
                     const std::string& caption, std::uint32_t type) override;
  platform::WindowHandle DesktopWindow() override { return kSimDesktopWindow; }
  platform::Rect WindowRect(platform::WindowHandle window) override;
  std::int16_t AsyncKeyState(int virtualKey) override;
  void PumpWaitingMessages() override;
  platform::WindowHandle CreatePlainWindow(
      std::uint32_t exStyle, const std::string& className,
      const std::string& text, std::uint32_t style, int x, int y, int width,
      int height, platform::WindowHandle parent, int id) override;
  void ShowWindowCommand(platform::WindowHandle window, int command) override;
  void RepaintWindow(platform::WindowHandle window) override;
  void SetText(platform::WindowHandle window, const std::string& text) override;

  // --- Test API: the user ------------------------------------------------------
  // Answers for the next message boxes, in order. With none left a box gets
  // kIdNo when it asks Yes/No and kIdOk otherwise (MessageBoxCall::scripted
  // tells the two apart).
  void QueueMessageBoxAnswer(int answer) { answers_.push_back(answer); }
  std::size_t UnusedMessageBoxAnswers() const { return answers_.size(); }
  // When set, decides every answer instead of the queue.
  void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler) {
    messageBoxHandler_ = std::move(handler);
  }
  const std::vector<MessageBoxCall>& MessageBoxes() const { return boxes_; }

  // The key reads as down from its Nth AsyncKeyState poll on (1 = at once).
  void SetKeyDownFromPoll(int virtualKey, int pollNumber);
  // When set, decides the key state instead: (key, 1-based poll number).
  void SetKeyStateHandler(std::function<bool(int, int)> handler) {
    keyHandler_ = std::move(handler);
  }
  int KeyPolls(int virtualKey) const;
  int PumpCount() const { return pumps_; }

  // Asked before each box (window false) and each window (window true) is
  // made: whether the running program may show one now. One that may not is
  // still made, and recorded as a defect ("box CAPTION: TEXT", "window
  // CLASS: TEXT"), for the test to fail on.
  void SetAppearanceGuard(std::function<bool(bool window)> guard) {
    appearanceGuard_ = std::move(guard);
  }
  const std::vector<std::string>& ForbiddenAppearances() const {
    return forbidden_;
  }

  // --- Test API: windows ---------------------------------------------------------
  void SetDesktopRect(const platform::Rect& rect) { desktopRect_ = rect; }
  // CreatePlainWindow returns 0 from now on.
  void SetCreateWindowFails(bool fails) { createFails_ = fails; }
  // Windows made by CreatePlainWindow, in order; references stay valid.
  const std::deque<SimWindow>& Windows() const { return windows_; }
  // nullptr for a handle that CreatePlainWindow did not return.
  const SimWindow* Window(platform::WindowHandle handle) const;

 private:
  SimWindow* Find(platform::WindowHandle handle);

  std::deque<int> answers_;
  std::function<int(const MessageBoxCall&)> messageBoxHandler_;
  std::vector<MessageBoxCall> boxes_;
  std::function<bool(bool)> appearanceGuard_;
  std::vector<std::string> forbidden_;
  std::map<int, int> keyDownFrom_;
  std::map<int, int> keyPolls_;
  std::function<bool(int, int)> keyHandler_;
  int pumps_ = 0;
  platform::Rect desktopRect_;
  bool createFails_ = false;
  std::deque<SimWindow> windows_;
  platform::WindowHandle nextWindow_ = 0x20000;
};

}  // namespace sim
