// The extracting window's label, whose text ExtractZipArchive sets before
// each member. Set by the stub's extracting window; 0 until then.
#pragma once

#include "platform/Platform.h"

namespace unzip {

extern platform::WindowHandle ProgressLabel;

}  // namespace unzip
