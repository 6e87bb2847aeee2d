// Writes a shell shortcut file with the shell's link object (IShellLinkA)
// and its IPersistFile. Part of the win32 backend; see Win32Platform.h.
// Needs COM initialised on the calling thread.
#include <windows.h>
#include <shlguid.h>
#include <shobjidl.h>

#include "platform/win32/Win32ComRef.h"
#include "platform/win32/Win32Platform.h"

namespace platform::win32 {
namespace {

// IPersistFile::Save gets the name in a MAX_PATH buffer of wide characters;
// a longer name is refused before any object is made.
constexpr int kLinkNameBuffer = MAX_PATH;

}  // namespace

std::int32_t Win32Shell::SaveShellLink(const ShellLink& link,
                                       const std::string& path) {
  if (path.size() >= static_cast<size_t>(kLinkNameBuffer)) {
    return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
  }
  ComRef<IShellLinkA> shellLink;
  HRESULT result =
      CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IShellLinkA, shellLink.ReceiveVoid());
  if (FAILED(result)) return result;

  // The setters' results are not examined: a field the object rejects
  // still leaves a usable shortcut, and Save reports what matters.
  shellLink->SetArguments(link.arguments.c_str());
  shellLink->SetShowCmd(link.showCommand);
  shellLink->SetWorkingDirectory(link.workingDirectory.c_str());
  shellLink->SetPath(link.target.c_str());
  shellLink->SetDescription(link.description.c_str());
  shellLink->SetHotkey(link.hotKey);
  shellLink->SetIconLocation(link.iconFile.c_str(), link.iconIndex);

  ComRef<IPersistFile> persistFile;
  result =
      shellLink->QueryInterface(IID_IPersistFile, persistFile.ReceiveVoid());
  if (FAILED(result)) return result;

  WCHAR name[kLinkNameBuffer];
  if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, path.c_str(), -1, name,
                          kLinkNameBuffer) == 0) {
    return HRESULT_FROM_WIN32(GetLastError());
  }
  return persistFile->Save(name, TRUE);
}

}  // namespace platform::win32
