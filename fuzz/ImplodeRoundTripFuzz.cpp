// Fuzz target: Implode round trips (method 6). The input chooses the test
// encoder's dictionary and trees, then holds the data:
//   byte 0   0x01: matches may reach into the zeros before the start;
//            0x02: 8 KiB dictionary; 0x04: literal tree (shortest match 3,
//            else 2); 0x08: sizes in a data descriptor only
//   byte 1   the longest tree code, 8 + byte 1 modulo 9
//   byte 2   the longest match less the shortest (0: the longest allowed)
//   bytes 3- the data
#include <cstddef>
#include <cstdint>

#include "ImplodeEncoder.h"
#include "RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TChoiceReader in(data, size);
  const std::uint8_t options = in.Byte();
  ziptest::TImplodeChoices choices;
  choices.ZerosBeforeStart = (options & 0x01) != 0;
  choices.LargeDictionary = (options & 0x02) != 0;
  choices.LiteralTree = (options & 0x04) != 0;
  choices.MaxCodeLength = 8u + in.Byte() % 9u;
  const std::uint8_t longest = in.Byte();
  choices.MaxMatchLength =
      longest == 0 ? 0 : longest + (choices.LiteralTree ? 3u : 2u);
  const std::string plain = in.Data();
  fuzz::RequireRoundTrip(6, ziptest::ImplodeFlags(choices),
                         (options & 0x08) != 0,
                         ziptest::ImplodeEncode(plain, choices), plain);
  return 0;
}
