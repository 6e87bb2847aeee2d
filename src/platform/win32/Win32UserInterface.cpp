// Message boxes, the desktop window, key state, the message pump and the
// stub's plain windows through user32's ANSI calls.
// Part of the win32 backend; see Win32Platform.h.
#include <windows.h>

#include "platform/win32/Win32Convert.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {

int Win32UserInterface::ShowMessageBox(WindowHandle owner,
                                       const std::string& text,
                                       const std::string& caption,
                                       std::uint32_t type) {
  return MessageBoxA(ToWindow(owner), text.c_str(), caption.c_str(), type);
}

WindowHandle Win32UserInterface::DesktopWindow() {
  return FromWindow(GetDesktopWindow());
}

Rect Win32UserInterface::WindowRect(WindowHandle window) {
  RECT area{};
  Rect result;
  if (GetWindowRect(ToWindow(window), &area)) {
    result.left = area.left;
    result.top = area.top;
    result.right = area.right;
    result.bottom = area.bottom;
  }
  return result;
}

std::int16_t Win32UserInterface::AsyncKeyState(int virtualKey) {
  return GetAsyncKeyState(virtualKey);
}

void Win32UserInterface::PumpWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

WindowHandle Win32UserInterface::CreatePlainWindow(
    std::uint32_t exStyle, const std::string& className,
    const std::string& text, std::uint32_t style, int x, int y, int width,
    int height, WindowHandle parent, int id) {
  // For a child window the menu argument carries its control id.
  const HMENU menuOrId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  return FromWindow(CreateWindowExA(
      exStyle, className.c_str(), text.c_str(), style, x, y, width, height,
      ToWindow(parent), menuOrId, GetModuleHandleA(nullptr), nullptr));
}

void Win32UserInterface::ShowWindowCommand(WindowHandle window, int command) {
  ShowWindow(ToWindow(window), command);
}

void Win32UserInterface::RepaintWindow(WindowHandle window) {
  UpdateWindow(ToWindow(window));
}

void Win32UserInterface::SetText(WindowHandle window, const std::string& text) {
  SetWindowTextA(ToWindow(window), text.c_str());
}

}  // namespace platform::win32
