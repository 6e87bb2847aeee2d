// One 266-byte directory entry of a package: where a member's bytes lie and
// its name. Declared order Size, Offset, Reserved, Name; stored order Name,
// Reserved, Offset, Size. The 256 name bytes move as they are, bytes after
// the first NUL included, so a write-back reproduces the entry exactly.
//
// Callers: TvokPakDirectory, TvokPak, ExtractPackage and the package tool.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pak/PakGlobals.h"
#include "pak/PakStream.h"

namespace pak {

class TvokPakDirectoryItem {
 public:
  using NameBytes = std::array<char, kNameSize>;

  // All NUL name, Reserved, Offset and Size 0.
  TvokPakDirectoryItem();

  // Reads Name, Reserved, Offset, Size from the current position; a file
  // that ends early leaves the remaining fields as they were, a stream
  // failure stops the reading there.
  TPakError ReadFrom(TStream& stream);
  // Writes the 266 bytes at the current position.
  TPakError WriteTo(TStream& stream) const;

  // The member name: the name bytes up to the first NUL, or all 256.
  std::string GetName() const;

  std::uint32_t GetSize() const { return Size; }
  std::uint32_t GetOffset() const { return Offset; }
  std::uint16_t GetReserved() const { return Reserved; }

  // For package builders: the name is stored NUL-filled. A name longer than
  // 256 bytes is refused: false, and the name stays as it was.
  [[nodiscard]] bool SetName(const std::string& name);
  void SetOffset(std::uint32_t value) { Offset = value; }
  void SetSize(std::uint32_t value) { Size = value; }

 private:
  std::uint32_t Size;
  std::uint32_t Offset;
  std::uint16_t Reserved;
  NameBytes Name;
};

}  // namespace pak
