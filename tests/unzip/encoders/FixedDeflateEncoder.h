// A Deflate stream (RFC 1951) of one final block with the fixed codes,
// written from literals and matches the caller chooses: streams that zlib
// never makes, such as distances up to 32768.
// Callers: the Deflate tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BitWriter.h"
#include "MatchFinder.h"

namespace ziptest {

std::string FixedDeflateEncode(const std::vector<TLzToken>& tokens);

// One symbol of the fixed literal/length code (RFC 1951 section 3.2.6).
void PutFixedLiteralLength(BitWriter& out, std::uint32_t symbol);

}  // namespace ziptest
