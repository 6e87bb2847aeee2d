// TChoiceReader and RequireRoundTrip (see RoundTrip.h).
#include "RoundTrip.h"

#include <zlib.h>

#include <algorithm>

#include "FuzzMachine.h"
#include "MemberInput.h"

namespace fuzz {

std::string TChoiceReader::Data() const {
  const std::size_t from = std::min(at_, size_);
  const std::size_t length = std::min(size_ - from, kMaxRoundTripData);
  return std::string(reinterpret_cast<const char*>(data_ + from), length);
}

void RequireRoundTrip(std::uint16_t method, std::uint16_t flags,
                      bool describedSizes, const std::string& stream,
                      const std::string& plain) {
  TMemberInput input;
  input.Options = static_cast<std::uint8_t>((flags & kOptionFlagBits) |
                                            (describedSizes ? 0x08 : 0));
  input.UncompressedSize = static_cast<std::uint32_t>(plain.size());
  input.Crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(plain.data()),
            static_cast<uInt>(plain.size())));
  input.Data = stream;
  const TMemberOutcome outcome = ExtractFuzzMember(method, input);
  if (outcome.Result != 0)
    Fail("the engine fails a member that the test encoder made");
  if (*outcome.Output != plain)
    Fail("the engine's output differs from the encoder's input");
}

}  // namespace fuzz
