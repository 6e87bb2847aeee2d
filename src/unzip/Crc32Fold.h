// CRC-32 by carry-less multiplication (the PCLMULQDQ instruction of x86
// processors): the data is folded 64 bytes per step into four 128-bit
// remainders, these into one, and the last 16 bytes go through the tables.
// Several times the speed of the tables on long runs. Only where the
// processor has the instruction, which HasCarrylessMultiply tests at run
// time: the shipped 32-bit programs also run on processors without it.
// Callers: UpdateCrc32; tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace unzip {

// UpdateCrc32Folded takes whole blocks of this size, at least kFoldMinimum
// bytes.
constexpr std::size_t kFoldBlock = 16;
constexpr std::size_t kFoldMinimum = 4 * kFoldBlock;

// True when the processor has carry-less multiplication and SSE2.
bool HasCarrylessMultiply();

// Advances the raw register over count bytes (a multiple of kFoldBlock, at
// least kFoldMinimum). Only when HasCarrylessMultiply() is true.
std::uint32_t UpdateCrc32Folded(std::uint32_t crc, const std::uint8_t* bytes,
                                std::size_t count);

}  // namespace unzip
