// The output side of the extraction state: writing the window's filled part
// to the output file with the running CRC.
// Callers: every decoder.
#pragma once

#include <cstdint>

namespace unzip {

// Writes the first n (at most 32768) window bytes and adds them to the CRC,
// also when the write fails. True only if all n bytes were written.
[[nodiscard]] bool WriteWindow(std::uint32_t n);

}  // namespace unzip
