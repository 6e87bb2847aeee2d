// Fuzz target: the Stored decoder (method 0) behind ExtractZipMember, with
// the input laid out as MemberInput.h describes. When the headers tell the
// truth (no overstated size; with a data descriptor the sizes are in the
// central directory) the member's data is its content: the target gives it
// its true CRC (zlib's) and requires the engine to extract exactly those
// bytes.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "FuzzMachine.h"
#include "MemberInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TMemberInput input;
  if (!fuzz::ParseMemberInput(data, size, &input)) return 0;
  const bool truthful = (input.Options & fuzz::kOptionOverstateSize) == 0;
  if (!truthful) {
    fuzz::ExtractFuzzMember(0, input);
    return 0;
  }
  input.Crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(input.Data.data()),
            static_cast<uInt>(input.Data.size())));
  const fuzz::TMemberOutcome outcome = fuzz::ExtractFuzzMember(0, input);
  if (outcome.Result != 0) fuzz::Fail("a truthful stored member failed");
  if (*outcome.Output != input.Data)
    fuzz::Fail("a stored member's output differs from its data");
  return 0;
}
