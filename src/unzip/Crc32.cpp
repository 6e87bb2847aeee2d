// CRC-32 (see Crc32.h), table-driven with one lookup per byte, sixteen
// bytes per step ("slicing by 16"): table 0 is the standard 256-entry table
// of the reflected polynomial; table k advances a byte through k further
// zero bytes, so the sixteen lookups of a step are independent.
#include "unzip/Crc32.h"

#include <array>
#include <cstring>

#include "unzip/UnzipState.h"

namespace unzip {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;
constexpr int kSlices = 16;

using CrcTables = std::array<std::array<std::uint32_t, 256>, kSlices>;

constexpr CrcTables MakeTables() {
  CrcTables t{};
  for (std::uint32_t b = 0; b < 256; ++b) {
    std::uint32_t c = b;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
    t[0][b] = c;
  }
  for (int slice = 1; slice < kSlices; ++slice)
    for (std::uint32_t b = 0; b < 256; ++b)
      t[slice][b] = (t[slice - 1][b] >> 8) ^ t[0][t[slice - 1][b] & 0xFF];
  return t;
}

constexpr CrcTables kCrcTables = MakeTables();
static_assert(kCrcTables[0][1] == 0x77073096u, "standard CRC-32 table");
static_assert(kCrcTables[0][255] == 0x2D02EF8Du, "standard CRC-32 table");

}  // namespace

std::uint32_t UpdateCrc32(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count) {
  const auto& t = kCrcTables;
  while (count >= 16) {
    // The first word is taken little-endian byte by byte, so this is
    // correct on any host byte order.
    const std::uint32_t low = crc ^ (std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
    crc =
        t[15][low & 0xFF] ^ t[14][(low >> 8) & 0xFF] ^ t[13][(low >> 16) & 0xFF] ^ t[12][low >> 24];
    for (int k = 4; k < 16; ++k) crc ^= t[15 - k][bytes[k]];
    bytes += 16;
    count -= 16;
  }
  while (count-- > 0) crc = t[0][(crc ^ *bytes++) & 0xFF] ^ (crc >> 8);
  return crc;
}

void AddToCrc32(const std::uint8_t* bytes, std::size_t count) {
  UnzipState.Crc = UpdateCrc32(UnzipState.Crc, bytes, count);
}

}  // namespace unzip
