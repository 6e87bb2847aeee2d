// The byte order of every integer field in the formats the programs read
// and write (ZIP headers, the package records, the stub's image): least
// significant byte first, whatever the host.
// Callers: the ZIP engine, the package records, the tools; the tests build
// their bytes on it (tests/support/ByteStrings.h).
#pragma once

#include <cstdint>

namespace winrules {

inline std::uint16_t ReadLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t ReadLe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
         std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

inline void WriteLe16(std::uint8_t* p, std::uint16_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteLe32(std::uint8_t* p, std::uint32_t value) {
  WriteLe16(p, static_cast<std::uint16_t>(value));
  WriteLe16(p + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace winrules
