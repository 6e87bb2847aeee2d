// The folder-picking edit box (see FolderEdit.h). The browse button is a
// child of the edit box, so the edit box is subclassed to hear its clicks.
// No right margin is set for the button: Wine's edit control stops showing
// its child windows once EM_SETMARGINS was sent, so a long path runs on
// under the button.
#include "setup/win32/FolderEdit.h"

#include <shlobj.h>

#include <string>

namespace setup::win32 {
namespace {

constexpr int kBrowseButtonId = 1;
constexpr const char* kOriginalProcProperty = "VeltaneFolderEditProc";

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(GetWindowTextA(window, &text[0], static_cast<int>(text.size())));
  return text;
}

// Starts the browser at the folder that the box holds.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM,
                            LPARAM startFolder) {
  if (message == BFFM_INITIALIZED)
    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, startFolder);
  return 0;
}

void BrowseForFolder(HWND edit) {
  const std::string start = WindowText(edit);
  BROWSEINFOA info = {};
  info.hwndOwner = GetAncestor(edit, GA_ROOT);
  info.lpszTitle = "Select the folder to install into";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  if (chosen == nullptr) return;  // cancelled
  char path[MAX_PATH] = {};
  if (SHGetPathFromIDListA(chosen, path)) SetWindowTextA(edit, path);
  CoTaskMemFree(chosen);
  SetFocus(edit);
}

LRESULT CALLBACK FolderEditProc(HWND edit, UINT message, WPARAM wParam,
                                LPARAM lParam) {
  const auto original =
      reinterpret_cast<WNDPROC>(GetPropA(edit, kOriginalProcProperty));
  if (message == WM_COMMAND && LOWORD(wParam) == kBrowseButtonId &&
      HIWORD(wParam) == BN_CLICKED) {
    BrowseForFolder(edit);
    return 0;
  }
  if (message == WM_NCDESTROY) RemovePropA(edit, kOriginalProcProperty);
  return CallWindowProcA(original, edit, message, wParam, lParam);
}

}  // namespace

HWND CreateFolderEdit(HWND parent, int id, int x, int y, int width, int height,
                      HFONT font) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND edit = CreateWindowExA(
      WS_EX_CLIENTEDGE, "EDIT", "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | ES_AUTOHSCROLL, x,
      y, width, height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (edit == nullptr) return nullptr;
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  RECT client;
  GetClientRect(edit, &client);
  const int buttonSize = client.bottom - client.top;
  HWND button = CreateWindowExA(
      0, "BUTTON", "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
      client.right - buttonSize, 0, buttonSize, buttonSize, edit,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBrowseButtonId)), instance,
      nullptr);
  SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  SetPropA(edit, kOriginalProcProperty,
           reinterpret_cast<HANDLE>(GetWindowLongPtrA(edit, GWLP_WNDPROC)));
  SetWindowLongPtrA(edit, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(FolderEditProc));
  return edit;
}

}  // namespace setup::win32
