/* Test helper for the end-to-end runs under Wine: reads a shortcut file with
 * the shell's own link object and prints what the installer put into it.
 * Called by scripts/lib/e2e.sh.
 *
 *   lnkread.exe FILE.lnk
 *
 * Prints four lines: "path=", "arguments=", "workdir=", "icon=PATH,INDEX".
 * Exit status 0 on success, 1 when the file cannot be loaded, 2 on bad usage. */
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: lnkread FILE.lnk\n");
    return 2;
  }
  WCHAR wide_path[MAX_PATH];
  if (!MultiByteToWideChar(CP_ACP, 0, argv[1], -1, wide_path, MAX_PATH)) return 2;

  CoInitialize(NULL);
  IShellLinkA *link = NULL;
  IPersistFile *file = NULL;
  int status = 1;
  if (SUCCEEDED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkA,
                                 (void **)&link)) &&
      SUCCEEDED(IShellLinkA_QueryInterface(link, &IID_IPersistFile, (void **)&file)) &&
      SUCCEEDED(IPersistFile_Load(file, wide_path, STGM_READ))) {
    char path[MAX_PATH] = "", arguments[1024] = "", workdir[MAX_PATH] = "", icon[MAX_PATH] = "";
    int icon_index = 0;
    IShellLinkA_GetPath(link, path, MAX_PATH, NULL, SLGP_RAWPATH);
    IShellLinkA_GetArguments(link, arguments, sizeof arguments);
    IShellLinkA_GetWorkingDirectory(link, workdir, MAX_PATH);
    IShellLinkA_GetIconLocation(link, icon, MAX_PATH, &icon_index);
    printf("path=%s\narguments=%s\nworkdir=%s\nicon=%s,%d\n", path, arguments, workdir, icon,
           icon_index);
    status = 0;
  } else {
    fprintf(stderr, "lnkread: cannot load %s\n", argv[1]);
  }
  if (file) IPersistFile_Release(file);
  if (link) IShellLinkA_Release(link);
  CoUninitialize();
  return status;
}
