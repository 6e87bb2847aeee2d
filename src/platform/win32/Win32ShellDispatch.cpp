// Starts a program from inside the desktop shell's process, so that it runs
// as the desktop's user and not with the caller's (elevated) rights.
//
// The documented shell-automation route: the shell-windows collection gives
// the desktop's browser, its active view gives the view's background
// automation object, whose Application is the shell's dispatch object;
// IShellDispatch2::ShellExecute then starts the program in the shell's
// process. Nothing here looks for a "Progman" window: some shells (Wine's)
// have none, while the automation objects still work there.
//
// Part of the win32 backend; see Win32Platform.h. Needs COM initialised on
// the calling thread (the setup program calls InitializeOle at start).
#include <windows.h>
#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include "platform/win32/Win32ComRef.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {
namespace {

// The desktop view's IShellDispatch2, or an empty reference when any link of
// the chain is missing.
bool FindDesktopDispatch(ComRef<IShellDispatch2>& shellDispatch) {
  ComRef<IShellWindows> windows;
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL,
                              IID_IShellWindows, windows.ReceiveVoid()))) {
    return false;
  }
  OwnedVariant location;
  OwnedVariant::Integer(location, CSIDL_DESKTOP);
  OwnedVariant unusedRoot;
  long desktopWindow = 0;
  ComRef<IDispatch> desktop;
  // S_FALSE with no object when there is no desktop window.
  if (windows->FindWindowSW(location.get(), unusedRoot.get(), SWC_DESKTOP,
                            &desktopWindow, SWFO_NEEDDISPATCH,
                            desktop.Receive()) != S_OK ||
      !desktop) {
    return false;
  }
  ComRef<IServiceProvider> services;
  if (FAILED(desktop->QueryInterface(IID_IServiceProvider,
                                     services.ReceiveVoid()))) {
    return false;
  }
  ComRef<IShellBrowser> browser;
  if (FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                    browser.ReceiveVoid()))) {
    return false;
  }
  ComRef<IShellView> view;
  if (FAILED(browser->QueryActiveShellView(view.Receive())) || !view) {
    return false;
  }
  ComRef<IDispatch> background;
  if (FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch,
                                 background.ReceiveVoid()))) {
    return false;
  }
  ComRef<IShellFolderViewDual> folderView;
  if (FAILED(background->QueryInterface(IID_IShellFolderViewDual,
                                        folderView.ReceiveVoid()))) {
    return false;
  }
  ComRef<IDispatch> application;
  if (FAILED(folderView->get_Application(application.Receive())) ||
      !application) {
    return false;
  }
  return SUCCEEDED(application->QueryInterface(IID_IShellDispatch2,
                                               shellDispatch.ReceiveVoid())) &&
         shellDispatch;
}

}  // namespace

bool Win32Shell::ShellDispatchExecute(const std::string& program,
                                      const std::string& parameters) {
  ComRef<IShellDispatch2> shellDispatch;
  if (!FindDesktopDispatch(shellDispatch)) return false;

  const BSTR file = AnsiToBstr(program);
  if (file == nullptr) return false;
  OwnedVariant arguments, folder, operation, show;
  OwnedVariant::Text(arguments, parameters);
  OwnedVariant::Text(folder, "");
  OwnedVariant::Text(operation, "");  // the default action
  OwnedVariant::Integer(show, SW_SHOWNORMAL);
  const HRESULT result = shellDispatch->ShellExecute(
      file, arguments.value(), folder.value(), operation.value(), show.value());
  SysFreeString(file);
  return SUCCEEDED(result);
}

}  // namespace platform::win32
