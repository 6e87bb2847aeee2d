// Imploding (method 6, APPNOTE 5.3) for the tests: a greedy LZ77 parse
// into a 4 KiB or 8 KiB dictionary, with matches (and, with the literal
// tree, literals) coded by Shannon-Fano trees sent ahead of the data.
// Callers: the round-trip tests and fuzz targets.
#pragma once

#include <cstdint>
#include <string>

namespace ziptest {

struct TImplodeChoices {
  bool LargeDictionary = false;  // 8 KiB, general purpose flag bit 1
  // Literals coded by a third tree (flag bit 2); the shortest match is then
  // 3, else 2.
  bool LiteralTree = false;
  unsigned MaxCodeLength = 16;  // tree codes no longer than this, 8 to 16
  // Matches may reach into the zeros before the first byte.
  bool ZerosBeforeStart = false;
  // The longest match; 0, or more than the format allows: the longest it
  // allows.
  std::uint32_t MaxMatchLength = 0;
};

// The member's general purpose flags for these choices.
std::uint16_t ImplodeFlags(const TImplodeChoices& choices);
std::string ImplodeEncode(const std::string& data,
                          const TImplodeChoices& choices);

}  // namespace ziptest
