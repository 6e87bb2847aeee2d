// Fuzz target: the Implode decoder (method 6) behind ExtractZipMember, with
// the input laid out as MemberInput.h describes.
#include <cstddef>
#include <cstdint>

#include "MemberInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzMember(6, data, size);
  return 0;
}
