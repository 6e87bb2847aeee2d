// CRC-32 of ZIP (ISO 3309, ITU-T V.42; reflected polynomial 0xEDB88320) over
// the extraction state's raw register, which the driver presets to all ones
// and complements at the end.
// Callers: WriteWindow; tests use it as a checksum of their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace unzip {

// Advances UnzipState.Crc over count bytes.
void AddToCrc32(const std::uint8_t* bytes, std::size_t count);

// Advances a given raw register; AddToCrc32 is this on UnzipState.Crc.
std::uint32_t UpdateCrc32(std::uint32_t crc, const std::uint8_t* bytes,
                          std::size_t count);

// The same with the lookup tables alone, on any processor: the tail that
// the carry-less folding (Crc32Fold.h) leaves, and tests.
std::uint32_t UpdateCrc32Tables(std::uint32_t crc, const std::uint8_t* bytes,
                                std::size_t count);

}  // namespace unzip
