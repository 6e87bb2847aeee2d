// Little-endian fields as byte strings, for the tests and fuzz targets that
// write archives and packages field by field (winrules/LittleEndian.h is the
// byte order itself).
#pragma once

#include <cstdint>
#include <string>

#include "winrules/LittleEndian.h"

namespace testbytes {

inline std::string Le16(std::uint32_t value) {
  std::uint8_t bytes[2];
  winrules::WriteLe16(bytes, static_cast<std::uint16_t>(value));
  return std::string(bytes, bytes + 2);
}

inline std::string Le32(std::uint32_t value) {
  std::uint8_t bytes[4];
  winrules::WriteLe32(bytes, value);
  return std::string(bytes, bytes + 4);
}

inline void Put16(std::string& out, std::uint32_t value) { out += Le16(value); }
inline void Put32(std::string& out, std::uint32_t value) { out += Le32(value); }

}  // namespace testbytes
