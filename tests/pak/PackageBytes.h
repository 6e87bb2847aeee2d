// Hand-built package files for the tests, written out field by field so the
// tests do not lean on the classes they check.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ByteStrings.h"

namespace pak_test {

using testbytes::Le16;
using testbytes::Le32;

struct HeaderFields {
  std::uint32_t directoryOffset = 86;
  std::uint32_t itemCount = 0;
  std::uint16_t reserved1 = 0;
  std::uint16_t reserved2 = 1;
  std::string reservedArea = std::string(50, '\0');
  std::string filler = std::string(24, 'X');
};

inline std::string HeaderBytes(const HeaderFields& h) {
  return Le16(h.reserved1) + Le16(h.reserved2) + Le32(h.directoryOffset) +
         Le32(h.itemCount) + h.reservedArea + h.filler;
}

struct EntryFields {
  std::string nameField;  // NUL-filled up to 256 bytes
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint16_t reserved = 0;
};

inline std::string EntryBytes(const EntryFields& e) {
  return e.nameField + std::string(256 - e.nameField.size(), '\0') +
         Le16(e.reserved) + Le32(e.offset) + Le32(e.size);
}

// A package as shipped: members back to back from 86 in the given order,
// the directory behind them.
inline std::string PackageBytes(
    const std::vector<std::pair<std::string, std::string>>& members) {
  std::string data;
  std::string directory;
  for (const auto& [name, bytes] : members) {
    EntryFields entry{name, static_cast<std::uint32_t>(86 + data.size()),
                      static_cast<std::uint32_t>(bytes.size())};
    directory += EntryBytes(entry);
    data += bytes;
  }
  HeaderFields header;
  header.directoryOffset = static_cast<std::uint32_t>(86 + data.size());
  header.itemCount = static_cast<std::uint32_t>(members.size());
  return HeaderBytes(header) + data + directory;
}

}  // namespace pak_test
