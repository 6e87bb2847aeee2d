// Reducing (methods 2 to 5, APPNOTE 5.2) for the tests: a greedy LZ77
// parse written as a byte stream of literals and DLE-introduced matches,
// then coded against follower sets of the previous byte.
// Callers: the round-trip tests and fuzz targets.
#pragma once

#include <cstdint>
#include <string>

namespace ziptest {

struct TReduceChoices {
  unsigned Factor = 1;  // compression factor 1 to 4: method Factor + 1
  // Followers per set, 0 to 32; 0 sends every byte as 8 plain bits.
  unsigned MaxFollowers = 32;
  // Followers ordered from the rarest instead of the most frequent.
  bool RarestFirst = false;
  bool UseMatches = true;
  // Matches may reach into the zeros before the first byte.
  bool ZerosBeforeStart = false;
  // The longest match; 0, or more than the factor allows: the longest it
  // allows.
  std::uint32_t MaxMatchLength = 0;
};

std::string ReduceEncode(const std::string& data,
                         const TReduceChoices& choices);

}  // namespace ziptest
