// Fuzz target: the Reduce decoder (methods 2 to 5) behind ExtractZipMember,
// with the input laid out as MemberInput.h describes; the low two option
// bits choose the compression factor.
#include <cstddef>
#include <cstdint>

#include "MemberInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::uint16_t method = static_cast<std::uint16_t>(2 + (data[0] & 0x03));
  fuzz::FuzzMember(method, data, size);
  return 0;
}
