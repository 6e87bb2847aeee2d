// Result codes shared by every decoder and by ExtractZipMember, and the set
// of compression methods the engine decodes.
// Callers: the decoders in this folder, the extraction driver, tests, fuzz
// targets and benchmarks.
#pragma once

#include <cstdint>

namespace unzip {

// Each decoder's own subset is listed beside it in Decoders.h. A switch over
// these names every one of them, without default:, so that the compiler
// sees a code that is not handled.
enum TUnzipResult : int {
  kUnzipOk = 0,           // member decoded and checked
  kUnzipCrcError = 1,     // CRC-32 of the output differs (driver only)
  kUnzipWriteError = 2,   // WriteWindow failed, or the output can't be made
  kUnzipReadError = 3,    // the input ran out, or a stored read came up short
  kUnzipBadData = 4,      // invalid compressed data or header structure
  kUnzipAborted = 5,      // the abort key was seen held down
  kUnzipUnsupported = 6,  // method not decoded here
  kUnzipEncrypted = 7,    // general purpose flag bit 0 set (driver only)
};

// Bit m set for every method m decoded here: 0 stored, 1 shrunk, 2-5 reduced,
// 6 imploded, 8 deflated (= 383). Method 7 (tokenizing) was never used by
// PKZIP, and methods above 8 postdate the decoders here.
constexpr std::uint32_t kSupportedMethodMask = 0x17F;
static_assert(kSupportedMethodMask == 383, "methods 0-6 and 8");

inline bool IsSupportedMethod(unsigned method) {
  return method < 32 && ((kSupportedMethodMask >> method) & 1u) != 0;
}

}  // namespace unzip
