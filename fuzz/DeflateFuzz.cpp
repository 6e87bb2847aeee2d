// Fuzz target: the Deflate decoder (method 8) behind ExtractZipMember, with
// the input laid out as MemberInput.h describes.
#include <cstddef>
#include <cstdint>

#include "MemberInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzMember(8, data, size);
  return 0;
}
