// ParseMatches and ExpandTokens (see MatchFinder.h). Hash chains over the
// next two bytes find the candidates; a bounded chain walk keeps the tests
// and fuzz runs quick on long runs of one byte.
#include "MatchFinder.h"

#include <algorithm>

namespace ziptest {
namespace {

constexpr std::uint32_t kHashSize = 1u << 16;
constexpr int kMaxChain = 64;
constexpr std::int32_t kNone = -1;

}  // namespace

std::vector<TLzToken> ParseMatches(const std::string& data,
                                   const TLzChoices& choices) {
  // The zeros before the start, when allowed, are matched like data.
  const std::string buffer =
      (choices.ZerosBeforeStart ? std::string(choices.Window, '\0')
                                : std::string()) +
      data;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
  const auto start = static_cast<std::int32_t>(buffer.size() - data.size());
  const auto end = static_cast<std::int32_t>(buffer.size());
  // The tables outlive the call, so that a call does not pay for fresh
  // pages (over 256 KiB, which under the fuzzers' sanitizers cost more than
  // the parse): the chains are refilled, and the heads used are put back
  // to kNone before returning.
  static std::vector<std::int32_t> head(kHashSize, kNone);
  static std::vector<std::int32_t> previous;
  previous.assign(buffer.size(), kNone);
  auto key = [bytes](std::int32_t at) {
    return bytes[at] | std::uint32_t{bytes[at + 1]} << 8;
  };
  auto insert = [&](std::int32_t at) {
    if (at + 1 >= end) return;
    previous[at] = head[key(at)];
    head[key(at)] = at;
  };
  for (std::int32_t at = 0; at < start; ++at) insert(at);

  std::vector<TLzToken> tokens;
  std::int32_t at = start;
  while (at < end) {
    std::uint32_t bestLength = 0;
    std::uint32_t bestDistance = 0;
    if (at + 1 < end) {
      const std::int32_t limit = static_cast<std::int32_t>(
          std::min<std::int64_t>(choices.MaxLength, end - at));
      std::int32_t candidate = head[key(at)];
      for (int chain = 0; candidate != kNone && chain < kMaxChain; ++chain) {
        const std::uint32_t distance =
            static_cast<std::uint32_t>(at - candidate);
        if (distance > choices.Window) break;
        std::int32_t length = 0;
        while (length < limit &&
               bytes[candidate + length] == bytes[at + length])
          ++length;
        if (static_cast<std::uint32_t>(length) > bestLength) {
          bestLength = static_cast<std::uint32_t>(length);
          bestDistance = distance;
        }
        candidate = previous[candidate];
      }
    }
    if (bestLength < choices.MinLength) {
      TLzToken literal;
      literal.Literal = bytes[at];
      tokens.push_back(literal);
      insert(at++);
      continue;
    }
    TLzToken match;
    match.Length = bestLength;
    match.Distance = bestDistance;
    tokens.push_back(match);
    for (std::uint32_t i = 0; i < bestLength; ++i) insert(at++);
  }
  for (std::int32_t used = 0; used + 1 < end; ++used) head[key(used)] = kNone;
  return tokens;
}

std::string ExpandTokens(const std::vector<TLzToken>& tokens) {
  std::string out;
  for (const TLzToken& t : tokens) {
    if (t.Length == 0) {
      out += static_cast<char>(t.Literal);
      continue;
    }
    for (std::uint32_t i = 0; i < t.Length; ++i) {
      const auto from = static_cast<std::int64_t>(out.size()) - t.Distance;
      out += from < 0 ? '\0' : out[static_cast<std::size_t>(from)];
    }
  }
  return out;
}

}  // namespace ziptest
