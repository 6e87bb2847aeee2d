// Fuzz target: Reduce round trips (methods 2 to 5). The input chooses the
// test encoder's factor and follower sets, then holds the data:
//   byte 0   bits 0-1: compression factor - 1; 0x04: followers rarest
//            first; 0x08: sizes in a data descriptor only; 0x10: literals
//            only; 0x20: matches may reach into the zeros before the start
//   byte 1   followers per set, modulo 33
//   byte 2   the longest match less 3 (0: the longest the factor allows)
//   bytes 3- the data
#include <cstddef>
#include <cstdint>

#include "ReduceEncoder.h"
#include "RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TChoiceReader in(data, size);
  const std::uint8_t options = in.Byte();
  ziptest::TReduceChoices choices;
  choices.Factor = 1u + (options & 0x03);
  choices.RarestFirst = (options & 0x04) != 0;
  choices.UseMatches = (options & 0x10) == 0;
  choices.ZerosBeforeStart = (options & 0x20) != 0;
  choices.MaxFollowers = in.Byte() % 33u;
  const std::uint8_t longest = in.Byte();
  choices.MaxMatchLength = longest == 0 ? 0 : longest + 3u;
  const std::string plain = in.Data();
  fuzz::RequireRoundTrip(static_cast<std::uint16_t>(choices.Factor + 1), 0,
                         (options & 0x08) != 0,
                         ziptest::ReduceEncode(plain, choices), plain);
  return 0;
}
