// The simulated machine's windows and user (see SimUi.h).
#include "platform/sim/SimUi.h"

namespace sim {

namespace {
constexpr std::uint32_t kMbTypeMask = 0xF;  // MB_OK .. MB_CANCELTRYCONTINUE
}  // namespace

SimUi::SimUi() {
  desktopRect_.right = 1024;
  desktopRect_.bottom = 768;
}

int SimUi::ShowMessageBox(platform::WindowHandle owner, const std::string& text,
                          const std::string& caption, std::uint32_t type) {
  if (appearanceGuard_ && !appearanceGuard_(false))
    forbidden_.push_back("box " + caption + ": " + text);
  MessageBoxCall call;
  call.owner = owner;
  call.text = text;
  call.caption = caption;
  call.type = type;
  if (messageBoxHandler_) {
    call.answer = messageBoxHandler_(call);
    call.scripted = true;
  } else if (!answers_.empty()) {
    call.answer = answers_.front();
    answers_.pop_front();
    call.scripted = true;
  } else {
    call.answer = (type & kMbTypeMask) == platform::kMbYesNo ? platform::kIdNo
                                                             : platform::kIdOk;
  }
  boxes_.push_back(call);
  return call.answer;
}

SimWindow* SimUi::Find(platform::WindowHandle handle) {
  for (SimWindow& window : windows_) {
    if (window.handle == handle) return &window;
  }
  return nullptr;
}

const SimWindow* SimUi::Window(platform::WindowHandle handle) const {
  for (const SimWindow& window : windows_) {
    if (window.handle == handle) return &window;
  }
  return nullptr;
}

platform::Rect SimUi::WindowRect(platform::WindowHandle window) {
  if (window == kSimDesktopWindow) return desktopRect_;
  platform::Rect rect;
  const SimWindow* found = Find(window);
  if (found == nullptr) return rect;
  // A child's position is relative to its parent's.
  const platform::Rect origin =
      found->parent != 0 ? WindowRect(found->parent) : platform::Rect();
  rect.left = origin.left + found->x;
  rect.top = origin.top + found->y;
  rect.right = rect.left + found->width;
  rect.bottom = rect.top + found->height;
  return rect;
}

void SimUi::SetKeyDownFromPoll(int virtualKey, int pollNumber) {
  keyDownFrom_[virtualKey] = pollNumber;
}

int SimUi::KeyPolls(int virtualKey) const {
  auto it = keyPolls_.find(virtualKey);
  return it == keyPolls_.end() ? 0 : it->second;
}

std::int16_t SimUi::AsyncKeyState(int virtualKey) {
  const int poll = ++keyPolls_[virtualKey];
  bool down = false;
  if (keyHandler_) {
    down = keyHandler_(virtualKey, poll);
  } else {
    auto it = keyDownFrom_.find(virtualKey);
    down = it != keyDownFrom_.end() && poll >= it->second;
  }
  return down ? static_cast<std::int16_t>(0x8000u) : 0;
}

void SimUi::PumpWaitingMessages() { ++pumps_; }

platform::WindowHandle SimUi::CreatePlainWindow(
    std::uint32_t exStyle, const std::string& className,
    const std::string& text, std::uint32_t style, int x, int y, int width,
    int height, platform::WindowHandle parent, int id) {
  if (appearanceGuard_ && !appearanceGuard_(true))
    forbidden_.push_back("window " + className + ": " + text);
  if (createFails_) return 0;
  // CreateWindowEx fails for a parent that is not a window.
  if (parent != 0 && parent != kSimDesktopWindow && Find(parent) == nullptr) {
    return 0;
  }
  SimWindow window;
  window.handle = nextWindow_;
  nextWindow_ += 4;
  window.exStyle = exStyle;
  window.className = className;
  window.text = text;
  window.style = style;
  window.x = x;
  window.y = y;
  window.width = width;
  window.height = height;
  window.parent = parent;
  window.id = id;
  window.visible = (style & platform::kWsVisible) != 0;
  windows_.push_back(window);
  return window.handle;
}

void SimUi::ShowWindowCommand(platform::WindowHandle window, int command) {
  if (SimWindow* found = Find(window)) {
    found->showCommands.push_back(command);
    found->visible = command != platform::kSwHide;
  }
}

void SimUi::RepaintWindow(platform::WindowHandle window) {
  if (SimWindow* found = Find(window)) ++found->repaints;
}

void SimUi::SetText(platform::WindowHandle window, const std::string& text) {
  if (SimWindow* found = Find(window)) {
    found->text = text;
    found->textLog.push_back(text);
  }
}

}  // namespace sim
