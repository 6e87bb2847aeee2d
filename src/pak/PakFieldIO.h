// Reading and writing the little-endian integer fields of the package
// records. A read that comes up short changes only the bytes that arrived,
// so the rest of the field keeps the value it had (the record's default).
// A stream failure is returned, and the field keeps its value then.
//
// Callers: TvokPakHeader and TvokPakDirectoryItem.
#pragma once

#include <cstdint>

#include "pak/PakStream.h"

namespace pak {

TPakError ReadField(TStream& stream, std::uint16_t& field);
TPakError ReadField(TStream& stream, std::uint32_t& field);
TPakError WriteField(TStream& stream, std::uint16_t field);
TPakError WriteField(TStream& stream, std::uint32_t field);

}  // namespace pak
