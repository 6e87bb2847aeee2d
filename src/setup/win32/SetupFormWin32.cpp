// The setup window's Win32 binding (see SetupFormWin32.h): a fixed-size
// top-level window of 399 x 275 client pixels, centred, in Tahoma 8 point,
// with the eleven controls of the form at their design positions. It
// implements setup::TSetupWindow for the install procedure and hands the
// controls' notifications to setup::TfSetup.
//
// Keyboard: the loop passes messages through IsDialogMessageA and the window
// has WS_EX_CONTROLPARENT, so Tab walks the controls, Enter presses the
// default button (Install, IDOK, also answered through DM_GETDEFID) and Esc
// presses Cancel (IDCANCEL).
#include "setup/win32/SetupFormWin32.h"

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

#include "setup/SetupForm.h"
#include "setup/SetupWindow.h"
#include "setup/win32/CommonControls.h"
#include "setup/win32/FolderEdit.h"
#include "setup/win32/GradientBar.h"
#include "sysutil/Boxes.h"
#include "SetupResourceIds.h"

namespace setup::win32 {
namespace {

constexpr const char* kFormClassName = "TfSetup";
constexpr const char* kFormCaption = "Veltane for Windows Installer";
constexpr int kClientWidth = 399;
constexpr int kClientHeight = 275;
// Tahoma 8 point: -11 pixels at 96 dots per inch.
constexpr int kFontPoints = 8;

// Control ids; the two buttons carry the ids that IsDialogMessageA sends for
// Enter and Esc.
constexpr int kIdInstall = IDOK;
constexpr int kIdCancel = IDCANCEL;
constexpr int kIdDirectory = 101;
constexpr int kIdStartMenu = 102;
constexpr int kIdImage1 = 103;
constexpr int kIdLabel1 = 104;
constexpr int kIdLabel2 = 105;
constexpr int kIdLabel3 = 106;
constexpr int kIdLabel5 = 107;
constexpr int kIdLabel4 = 108;
constexpr int kIdProgress = 109;

constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr int kLabelHeight = 13;

std::string WindowText(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(GetWindowTextA(window, &text[0], static_cast<int>(text.size())));
  return text;
}

class TSetupFormWin32 final : public setup::TSetupWindow {
 public:
  explicit TSetupFormWin32(std::optional<bool> desktopShortcut)
      : handlers_(*this, desktopShortcut) {}
  ~TSetupFormWin32() override {
    if (font_ != nullptr) DeleteObject(font_);
    if (banner_ != nullptr) DeleteObject(banner_);
    for (HIMAGELIST list : glyphs_)
      if (list != nullptr) CommonControls().imageListDestroy(list);
  }

  bool Create(const setup::TSetupWindowStart& start);
  HWND Form() const { return form_; }
  sysutil::TExitCode Result() const { return handlers_.Result(); }
  void FocusInstall() { SetFocus(install_); }

  // setup::TSetupWindow
  std::string DirectoryText() override { return WindowText(directory_); }
  std::string StartMenuText() override { return WindowText(startMenu_); }
  void SetDirectoryText(const std::string& text) override {
    SetWindowTextA(directory_, text.c_str());
  }
  void SetStartMenuText(const std::string& text) override {
    SetWindowTextA(startMenu_, text.c_str());
  }
  void SetStatusText(const std::string& text) override;
  void SetProgressMax(int maximum) override {
    SendMessageA(progress_, kGradientBarSetMax, static_cast<WPARAM>(maximum),
                 0);
  }
  void SetProgressPosition(int position) override {
    SendMessageA(progress_, kGradientBarSetPosition,
                 static_cast<WPARAM>(position), 0);
  }
  void RepaintNow() override {
    RedrawWindow(form_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  void CloseWindow() override {
    if (IsWindow(form_)) DestroyWindow(form_);
  }
  platform::WindowHandle Handle() override {
    return reinterpret_cast<platform::WindowHandle>(form_);
  }

 private:
  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  HWND AddControl(DWORD exStyle, const char* className, const char* text,
                  DWORD style, int x, int y, int width, int height, int id);
  void AddGlyph(HWND button, int bitmapId, HIMAGELIST* list);
  void FitLabel(HWND label, const std::string& text);

  setup::TfSetup handlers_;
  HWND form_ = nullptr;
  HWND directory_ = nullptr, startMenu_ = nullptr, status_ = nullptr;
  HWND readMe_ = nullptr, progress_ = nullptr, install_ = nullptr;
  HWND lastFocus_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ banner_ = nullptr;  // the static shows it but does not own it
  HIMAGELIST glyphs_[2] = {nullptr, nullptr};  // Install, Cancel
};

HWND TSetupFormWin32::AddControl(DWORD exStyle, const char* className,
                                 const char* text, DWORD style, int x, int y,
                                 int width, int height, int id) {
  HWND control = CreateWindowExA(
      exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
      height, form_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

// The buttons' pictures: a 16 x 16 glyph whose magenta is transparent, left
// of the caption (BCM_SETIMAGELIST; without version 6 of the common
// controls the button simply shows its caption).
// The list stays alive with the window (the button does not own it); with a
// single image the button shows it in every state.
void TSetupFormWin32::AddGlyph(HWND button, int bitmapId, HIMAGELIST* list) {
  const TCommonControls& controls = CommonControls();
  if (controls.imageListCreate == nullptr ||
      controls.imageListAddMasked == nullptr ||
      controls.imageListDestroy == nullptr)
    return;
  HBITMAP glyph = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId),
                 IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (glyph == nullptr) return;
  *list = controls.imageListCreate(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
  controls.imageListAddMasked(*list, glyph, RGB(255, 0, 255));
  DeleteObject(glyph);
  BUTTON_IMAGELIST buttonImages = {};
  buttonImages.himl = *list;
  buttonImages.margin = {4, 0, 0, 0};
  buttonImages.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  SendMessageA(button, BCM_SETIMAGELIST, 0,
               reinterpret_cast<LPARAM>(&buttonImages));
}

void TSetupFormWin32::CreateControls() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  font_ = CreateFontA(-MulDiv(kFontPoints, pixelsPerInch, 72), 0, 0, 0,
                      FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
  SendMessageA(form_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

  // Tab stops first, in tab order: edtDirectory, BitBtn1, BitBtn2,
  // edtStartMenu.
  directory_ = CreateFolderEdit(form_, kIdDirectory, 8, 127, 379, 21, font_);
  install_ = AddControl(0, "BUTTON", "Install", WS_TABSTOP | BS_DEFPUSHBUTTON,
                        312, 242, 75, 25, kIdInstall);
  HWND cancel = AddControl(0, "BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON,
                           224, 242, 75, 25, kIdCancel);
  startMenu_ =
      AddControl(WS_EX_CLIENTEDGE, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, 8,
                 179, 379, 21, kIdStartMenu);
  // The activation that ShowWindow brings hands the focus to Install.
  lastFocus_ = install_;
  AddGlyph(install_, IDB_INSTALL_GLYPH, &glyphs_[0]);
  AddGlyph(cancel, IDB_CANCEL_GLYPH, &glyphs_[1]);

  HWND image = AddControl(0, "STATIC", "", SS_BITMAP, 0, 0, 400, 60, kIdImage1);
  banner_ =
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SETUP_BANNER),
                 IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  // The static sizes itself to the picture, as Image1 does.
  SendMessageA(image, STM_SETIMAGE, IMAGE_BITMAP,
               reinterpret_cast<LPARAM>(banner_));
  AddControl(0, "STATIC",
             "This program will install Veltane for Windows on your system.  "
             "Please verify the entries below and press the Install button.",
             SS_LEFT, 8, 66, 381, 29, kIdLabel1);
  FitLabel(AddControl(0, "STATIC", "", SS_LEFT, 16, 108, 80, kLabelHeight,
                      kIdLabel2),
           "Install Directory:");
  FitLabel(AddControl(0, "STATIC", "", SS_LEFT, 16, 160, 90, kLabelHeight,
                      kIdLabel3),
           "Start Menu Folder:");
  readMe_ = AddControl(0, "STATIC", "", SS_LEFT | SS_NOTIFY, 16, 206, 209,
                       kLabelHeight, kIdLabel5);
  FitLabel(readMe_, "Click here to view the Veltane Read Me File");
  status_ = AddControl(0, "STATIC", "", SS_LEFT | SS_LEFTNOWORDWRAP, 16, 232, 3,
                       kLabelHeight, kIdLabel4);
  progress_ = AddControl(0, RegisterGradientBarClass(GetModuleHandleA(nullptr)),
                         "", 0, 8, 251, 183, 16, kIdProgress);
}

// The one-line labels size themselves to their text, so that a wider face
// substituted for Tahoma does not cut them off; their designed widths are
// Tahoma's. An empty label keeps a width of 3.
void TSetupFormWin32::FitLabel(HWND label, const std::string& text) {
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, font_);
  SIZE size = {};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, size.cx > 3 ? size.cx : 3, kLabelHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextA(label, text.c_str());
}

// Label4 grows with its text.
void TSetupFormWin32::SetStatusText(const std::string& text) {
  FitLabel(status_, text);
}

bool TSetupFormWin32::Create(const setup::TSetupWindowStart& start) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = FormProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SETUP_ICON));
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kFormClassName;
  RegisterClassA(&windowClass);

  // A single fixed border: no sizing frame and no maximize box.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                      WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  form_ = CreateWindowExA(exStyle, kFormClassName, kFormCaption, style, x, y,
                          width, height, nullptr, nullptr, instance, this);
  if (form_ == nullptr) return false;
  handlers_.FormCreate(start.folder, start.startMenu);
  return true;
}

LRESULT CALLBACK TSetupFormWin32::FormProc(HWND window, UINT message,
                                           WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TSetupFormWin32*>(
        reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    form->form_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TSetupFormWin32*>(
      GetWindowLongPtrA(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return form->OnMessage(message, wParam, lParam);
}

LRESULT TSetupFormWin32::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(kIdInstall, DC_HASDEFID);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kIdInstall:
          handlers_.BitBtn1Click();
          return 0;
        case kIdCancel:
          handlers_.BitBtn2Click();
          return 0;
        case kIdLabel5:
          if (HIWORD(wParam) == STN_CLICKED) handlers_.Label5Click();
          return 0;
        default:
          break;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      // Labels are transparent on the form's colour; the read-me line is
      // blue like a link.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      if (reinterpret_cast<HWND>(lParam) == readMe_)
        SetTextColor(dc, kLinkColour);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == readMe_) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // A plain window forgets its focused control when it loses the
      // activation; keep it, as a dialog box does.
      // Only a control of this window is remembered: the focus may already
      // have left for the window being activated.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(form_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(form_, message, wParam, lParam);
}

}  // namespace

sysutil::TExitCode RunSetupWindow(const setup::TSetupWindowStart& start) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  if (CommonControls().initCommonControlsEx != nullptr)
    CommonControls().initCommonControlsEx(&controls);
  TSetupFormWin32 form(start.desktopShortcut);
  if (!form.Create(start)) return sysutil::kExitFailed;
  ShowWindow(form.Form(), SW_SHOWNORMAL);
  UpdateWindow(form.Form());
  // The activation may reach the window later (it comes from the window
  // system); the focus is set here as well.
  form.FocusInstall();
  // A passive run presses Install itself, once the window is on screen.
  if (sysutil::IsUnattended())
    PostMessageA(form.Form(), WM_COMMAND, MAKEWPARAM(kIdInstall, BN_CLICKED),
                 0);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsWindow(form.Form()) && IsDialogMessageA(form.Form(), &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return form.Result();
}

}  // namespace setup::win32
