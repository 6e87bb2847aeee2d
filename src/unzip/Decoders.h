// The decoders, one per method, each over the extraction state prepared by
// ExtractZipMember (archive positioned at the member's data, window
// zero-filled, CRC preset, sizes and flags set). Each returns one
// TUnzipResult and shows nothing.
// Callers: ExtractZipMember; fuzz targets and benchmarks after setting up
// UnzipState the same way.
#pragma once

#include <cstdint>

#include "unzip/UnzipResult.h"

namespace unzip {

// Method 0: copies the compressed size straight to the output. 0, 2, 3, 5.
TUnzipResult DecodeStored();
// Method 8 (RFC 1951): until the block marked final ends. 0, 2, 3, 4, 5.
TUnzipResult DecodeDeflated();
// Method 1: dynamic LZW with partial clearing; stops when the compressed
// size's bits are used up, or with 3 when the archive ends before them.
// 0, 2, 3, 4, 5.
TUnzipResult DecodeShrunk();
// Methods 2-5: follower sets and DLE-coded matches. 0, 2, 5.
TUnzipResult DecodeReduced(int method);
// Method 6: Shannon-Fano coded matches; reads the member flags. 0, 2, 3, 4, 5.
TUnzipResult DecodeImploded();

// Reads one implode tree description into lengths[0..expected): a byte
// holding the number of entries - 1, then per entry (count - 1) << 4 |
// (length - 1). 0, or 4 when the counts don't add up to expected.
TUnzipResult ReadImplodeTree(std::uint16_t* lengths, unsigned expected);

}  // namespace unzip
