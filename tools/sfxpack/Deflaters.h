// The Deflate encoders the archive writer compresses with: each turns bytes
// into a raw Deflate stream (RFC 1951, no zlib or gzip wrapper), as ZIP's
// method 8 stores it. Both are deterministic: the same bytes and the same
// library version give the same stream, which keeps installers
// reproducible.
//
// Callers: the ZIP writer (ZipFolderWriter) and the encoder benchmark
// (bench/DeflateSizesMain.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxpack {

enum class TDeflater {
  kZopfli,      // the smallest streams; about 5 seconds per megabyte
  kLibdeflate,  // libdeflate's level 12: under 1% larger, 30-50 times faster
};

// The name a summary or benchmark prints for the encoder and its setting.
std::string DeflaterName(TDeflater deflater);

std::vector<std::uint8_t> DeflateRaw(const std::vector<std::uint8_t>& data,
                                     TDeflater deflater);

}  // namespace sfxpack
