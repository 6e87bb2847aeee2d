// The common controls library loaded on demand (CommonControls.h).
#include "setup/win32/CommonControls.h"

namespace setup::win32 {
namespace {

template <typename Call>
Call Function(HMODULE library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Call>(
      reinterpret_cast<void*>(GetProcAddress(library, name)));
}

TCommonControls Load() {
  // From the system folder, as the program's entry restricts the search;
  // the program's manifest picks the version.
  const HMODULE library = LoadLibraryA("comctl32.dll");
  TCommonControls calls;
  calls.initCommonControlsEx = Function<decltype(calls.initCommonControlsEx)>(
      library, "InitCommonControlsEx");
  calls.imageListCreate =
      Function<decltype(calls.imageListCreate)>(library, "ImageList_Create");
  calls.imageListAddMasked = Function<decltype(calls.imageListAddMasked)>(
      library, "ImageList_AddMasked");
  calls.imageListDestroy =
      Function<decltype(calls.imageListDestroy)>(library, "ImageList_Destroy");
  return calls;
}

}  // namespace

const TCommonControls& CommonControls() {
  static const TCommonControls calls = Load();
  return calls;
}

}  // namespace setup::win32
