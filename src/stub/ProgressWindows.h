// The stub's two small progress windows: "Copying Files..." while it copies
// itself and the appended archive out, and "Extracting, 0% complete" while
// the archive is extracted (the extraction rewrites that label).
//
// Callers: DefaultMode, ExtractToFolderMode. The caller hides a window with
// ShowWindowCommand(handle, kSwHide) when its step is over; the windows are
// never destroyed and go away with the process.
#pragma once

#include "platform/Platform.h"

namespace stub {

platform::WindowHandle ShowCopyingWindow();

// Also makes its label the extraction's progress label.
platform::WindowHandle ShowExtractingWindow();

}  // namespace stub
