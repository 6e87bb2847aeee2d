// Storage of the extracting window's label handle (see ProgressLabel.h).
#include "unzip/ProgressLabel.h"

namespace unzip {

platform::WindowHandle ProgressLabel = 0;

}  // namespace unzip
