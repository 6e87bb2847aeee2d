// ZIP archives built field by field, with no compressor and no machine
// behind them: the members' data, CRC and sizes are given as they go into
// the archive. Used by the engine's tests on the simulated machine and by
// the Win32 backend's tests under Wine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ziptest {

// One member as it goes into an archive. data is the compressed bytes.
struct Member {
  std::string name;
  std::uint16_t method = 0;
  std::uint16_t flags = 0;
  std::string data;
  std::uint32_t crc = 0;
  std::uint32_t uncompressedSize = 0;
  std::uint8_t attributes = 0x20;
  std::uint8_t host = 0;                   // "version made by" upper byte
  std::uint32_t dosDateTime = 0x3B218B4E;  // 1 Sep 2009 17:26:28
  std::string comment;
  // Flag bit 3 members: local CRC and sizes 0, this descriptor behind the
  // data (signature, CRC, sizes; the signature is optional).
  bool zeroLocalSizes = false;
  bool writeDescriptor = false;
  bool descriptorSignature = true;
  // Central-directory method when it differs from the local one.
  std::optional<std::uint16_t> centralMethod;
};

struct ArchiveOptions {
  std::optional<std::uint16_t>
      entryCount;  // end record's total, when not the real one
  std::optional<std::uint32_t> directoryOffset;
  std::string comment;
};

// Local headers and data, central directory, end record.
std::string BuildZip(const std::vector<Member>& members,
                     const ArchiveOptions& options = {});

}  // namespace ziptest
