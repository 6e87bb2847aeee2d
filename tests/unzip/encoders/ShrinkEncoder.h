// Shrinking (method 1, APPNOTE 5.1) for the tests: LZW with codes of 9 to
// 13 bits where the encoder alone decides when the codes widen (256 then
// 1) and when every leaf string is freed (256 then 2, a partial clear), at
// any time it likes.
// Callers: the round-trip tests and fuzz targets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ziptest {

struct TShrinkChoices {
  // Partial clears sent after these numbers of codes (ascending): early,
  // repeated, at any time.
  std::vector<std::uint32_t> ClearAfter;
  // With the table full, the number of further codes sent (adding nothing)
  // before a partial clear makes room; none: the table stays full.
  std::optional<std::uint32_t> FullTableClearDelay = 0;
  // Code-size steps sent after these numbers of codes, before any code
  // needs the wider size (ascending).
  std::vector<std::uint32_t> WidenAfter;
};

std::string ShrinkEncode(const std::string& data,
                         const TShrinkChoices& choices);

}  // namespace ziptest
