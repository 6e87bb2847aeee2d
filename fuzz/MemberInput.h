// How the decoder fuzz targets read their input: eight bytes that choose
// the member's variant and its expected CRC, then the member's compressed
// data. The targets wrap the
// data as the one member of a minimal archive and extract it with
// ExtractZipMember, so each decoder runs behind the real driver: local
// header, unknown-size mark, data descriptor, CRC check.
//
// Input layout:
//   byte 0      option bits:
//                 0x01  Reduce: compression factor - 1, with bit 0x02
//                 0x02  general purpose flag bit 1 (Implode: 8 KiB dictionary)
//                 0x04  general purpose flag bit 2 (Implode: literal tree)
//                 0x08  general purpose flag bit 3: local sizes 0, data
//                       descriptor behind the data
//                 0x10  the local header claims 256 KiB more compressed data
//                       than there is (a lying header; also moves Implode to
//                       its 8-bit distance table)
//   bytes 1-3   uncompressed size, little-endian, masked to 20 bits (Reduce
//               and Implode stop there)
//   bytes 4-7   CRC-32 of the uncompressed data, little-endian: the seeds
//               carry the true one, so that the success path (file time,
//               attributes) is walked too
//   bytes 8-    the member's compressed data
// Callers: the decoder fuzz targets; fuzz/make_seeds.py writes seeds in
// this layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "unzip/UnzipResult.h"

namespace fuzz {

constexpr std::size_t kMemberInputHeader = 8;
constexpr std::uint8_t kOptionFlagBits = 0x0E;
constexpr std::uint8_t kOptionOverstateSize = 0x10;
constexpr std::uint32_t kOverstatement = 256 * 1024;
constexpr std::uint32_t kMaxUncompressedSize = 0xFFFFF;

struct TMemberInput {
  std::uint8_t Options = 0;
  std::uint32_t UncompressedSize = 0;
  std::uint32_t Crc = 0;
  std::string Data;
};

// False when the input is shorter than its header.
bool ParseMemberInput(const std::uint8_t* bytes, std::size_t size,
                      TMemberInput* input);

// Local header, data, descriptor (flag bit 3), central directory, end record.
std::string BuildMemberArchive(std::uint16_t method, const TMemberInput& input);

struct TMemberOutcome {
  unzip::TUnzipResult Result = unzip::kUnzipOk;
  std::optional<std::string>
      Output;  // the output file's content, if one is left
};

// Extracts the member with the given method on a fresh simulated machine
// and checks what holds for any input: a known result code, nothing left
// open, an output file exactly after success.
TMemberOutcome ExtractFuzzMember(std::uint16_t method,
                                 const TMemberInput& input);

// ParseMemberInput, then ExtractFuzzMember.
void FuzzMember(std::uint16_t method, const std::uint8_t* bytes,
                std::size_t size);

}  // namespace fuzz
