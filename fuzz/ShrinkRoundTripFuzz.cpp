// Fuzz target: Shrink round trips (method 1). The input chooses when the
// test encoder clears and widens its codes, then holds the data:
//   byte 0      bits 0-1: with a full table, clear at once (0), keep it
//               full (1), clear after byte 1 more codes (2) or after
//               byte 1 x 32 (3); 0x08: sizes in a data descriptor only
//   byte 1      that delay
//   bytes 2-17  eight partial clears at any time, as gaps in codes
//               (little-endian 16-bit, cumulative; 0 ends the list)
//   bytes 18-19 two early code-size steps, as gaps in codes (0 ends)
//   bytes 20-   the data
#include <cstddef>
#include <cstdint>

#include "RoundTrip.h"
#include "ShrinkEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TChoiceReader in(data, size);
  const std::uint8_t options = in.Byte();
  const std::uint8_t delay = in.Byte();
  ziptest::TShrinkChoices choices;
  switch (options & 0x03) {
    case 0:
      choices.FullTableClearDelay = 0;
      break;
    case 1:
      choices.FullTableClearDelay.reset();
      break;
    case 2:
      choices.FullTableClearDelay = delay;
      break;
    default:
      choices.FullTableClearDelay = delay * 32u;
      break;
  }
  std::uint32_t at = 0;
  bool listEnded = false;
  for (int i = 0; i < 8; ++i) {
    const std::uint16_t gap = in.Word();
    listEnded = listEnded || gap == 0;
    if (!listEnded) choices.ClearAfter.push_back(at += gap);
  }
  at = 0;
  listEnded = false;
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t gap = in.Byte();
    listEnded = listEnded || gap == 0;
    if (!listEnded) choices.WidenAfter.push_back(at += gap);
  }
  const std::string plain = in.Data();
  fuzz::RequireRoundTrip(1, 0, (options & 0x08) != 0,
                         ziptest::ShrinkEncode(plain, choices), plain);
  return 0;
}
