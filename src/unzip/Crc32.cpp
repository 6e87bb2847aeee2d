// CRC-32 (see Crc32.h). Long runs go to the carry-less multiplication of
// Crc32Fold.h where the processor has it; everything else is table-driven,
// sixteen bytes per step ("slicing by 16"): table 0 is the standard 256-entry
// table of the reflected polynomial; table k advances a byte through k
// further zero bytes, so the sixteen lookups of a step are independent. All
// sixteen are computed on first use rather than stored, which keeps 16 KiB
// out of the shipped programs.
#include "unzip/Crc32.h"

#include <array>

#include "unzip/Crc32Fold.h"
#include "unzip/UnzipState.h"

namespace unzip {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;
constexpr int kSlices = 16;

using CrcTable = std::array<std::uint32_t, 256>;

// Table 0: each byte value run through the register alone. Filled by a loop
// at run time: a constant table would be 1 KiB of the programs' files.
void FillByteTable(CrcTable& t) {
  for (std::uint32_t b = 0; b < 256; ++b) {
    std::uint32_t c = b;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
    t[b] = c;
  }
}

// The sixteen slices, table 0 first; filled by SliceTables().
std::array<CrcTable, kSlices> sliceTables;
bool sliceTablesReady = false;

const std::array<CrcTable, kSlices>& SliceTables() {
  if (!sliceTablesReady) {
    const CrcTable& byteTable = sliceTables[0];
    FillByteTable(sliceTables[0]);
    for (int slice = 1; slice < kSlices; ++slice)
      for (std::uint32_t b = 0; b < 256; ++b)
        sliceTables[slice][b] = (sliceTables[slice - 1][b] >> 8) ^
                                byteTable[sliceTables[slice - 1][b] & 0xFF];
    sliceTablesReady = true;
  }
  return sliceTables;
}

}  // namespace

std::uint32_t UpdateCrc32Tables(std::uint32_t crc, const std::uint8_t* bytes,
                                std::size_t count) {
  const auto& t = SliceTables();
  while (count >= 16) {
    // The first word is taken little-endian byte by byte, so this is
    // correct on any host byte order.
    const std::uint32_t low =
        crc ^ (std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
    crc = t[15][low & 0xFF] ^ t[14][(low >> 8) & 0xFF] ^
          t[13][(low >> 16) & 0xFF] ^ t[12][low >> 24];
    for (int k = 4; k < 16; ++k) crc ^= t[15 - k][bytes[k]];
    bytes += 16;
    count -= 16;
  }
  while (count-- > 0) crc = t[0][(crc ^ *bytes++) & 0xFF] ^ (crc >> 8);
  return crc;
}

std::uint32_t UpdateCrc32(std::uint32_t crc, const std::uint8_t* bytes,
                          std::size_t count) {
  if (count >= kFoldMinimum && HasCarrylessMultiply()) {
    const std::size_t folded = count - count % kFoldBlock;
    crc = UpdateCrc32Folded(crc, bytes, folded);
    bytes += folded;
    count -= folded;
  }
  return UpdateCrc32Tables(crc, bytes, count);
}

void AddToCrc32(const std::uint8_t* bytes, std::size_t count) {
  UnzipState.Crc = UpdateCrc32(UnzipState.Crc, bytes, count);
}

}  // namespace unzip
