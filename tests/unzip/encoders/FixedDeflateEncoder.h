// A Deflate stream (RFC 1951) of one final block with the fixed codes,
// written from literals and matches the caller chooses: streams that zlib
// never makes, such as distances up to 32768.
// Callers: the Deflate tests.
#pragma once

#include <string>
#include <vector>

#include "MatchFinder.h"

namespace ziptest {

std::string FixedDeflateEncode(const std::vector<TLzToken>& tokens);

}  // namespace ziptest
