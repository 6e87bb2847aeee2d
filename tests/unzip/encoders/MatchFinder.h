// A greedy LZ77 parse for the test encoders of the sliding-dictionary
// methods: at each position the longest earlier match within the window
// (the nearest of equal length), else a literal.
// Callers: ReduceEncoder, ImplodeEncoder; tests that build token lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ziptest {

// A literal (Length 0) or a copy of Length bytes from Distance back.
struct TLzToken {
  std::uint32_t Length = 0;
  std::uint32_t Distance = 0;
  std::uint8_t Literal = 0;
};

struct TLzChoices {
  std::uint32_t Window = 4096;  // farthest distance
  std::uint32_t MinLength = 3;  // at least 2
  std::uint32_t MaxLength = 258;
  // Matches may start in the zeros that the decoders assume before the
  // first byte (APPNOTE 5.2.5, 5.3.9).
  bool ZerosBeforeStart = false;
};

std::vector<TLzToken> ParseMatches(const std::string& data,
                                   const TLzChoices& choices);

// The bytes the tokens stand for, with zeros before the start: the
// reference that hand-made token lists are checked against.
std::string ExpandTokens(const std::vector<TLzToken>& tokens);

}  // namespace ziptest
