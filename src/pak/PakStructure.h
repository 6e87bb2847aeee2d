// Loading a package's header and directory from a stream positioned
// anywhere: the reading half of the package format.
//
// Callers: TvokPak when it opens an existing package, and the package
// tool's list command, which reads a package without writing it back.
#pragma once

#include "pak/PakDirectory.h"
#include "pak/PakHeader.h"
#include "pak/PakStream.h"

namespace pak {

// Reads the header at position 0. With ItemCount 0 the directory stays
// empty and DirectoryOffset is set to 86, behind the header. Otherwise the
// low 16 bits of ItemCount give the number of entries read from
// DirectoryOffset on, but never more than begin inside the stream. A
// stream failure stops the loading there.
TPakError LoadPackageStructure(TStream& stream, TvokPakHeader& header,
                               TvokPakDirectory& directory);

}  // namespace pak
