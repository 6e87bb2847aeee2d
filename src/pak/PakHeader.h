// The 86-byte header at the start of a package file. The fields are declared
// in the order the class has always declared them; the file stores them in
// another order: Reserved1, Reserved2, DirectoryOffset, ItemCount,
// ReservedArea, Filler. The reserved fields and the filler are not
// interpreted, only carried through unchanged.
//
// Callers: TvokPak and the package tool.
#pragma once

#include <array>
#include <cstdint>

#include "pak/PakGlobals.h"
#include "pak/PakStream.h"

namespace pak {

class TvokPakHeader {
 public:
  // A new package's header: ReservedArea zeros, Filler 'X's, Reserved1 0,
  // Reserved2 1, DirectoryOffset 0, ItemCount 0.
  TvokPakHeader();

  // Reads the six fields in stored order from the current position. A file
  // that ends early leaves the remaining fields as they were; a stream
  // failure stops the reading there.
  TPakError ReadFrom(TStream& stream);
  // Writes the 86 bytes in stored order at the current position.
  TPakError WriteTo(TStream& stream) const;

  void SetDirectoryOffset(std::uint32_t value) { DirectoryOffset = value; }
  void SetItemCount(std::uint32_t value) { ItemCount = value; }

  using ReservedAreaBytes = std::array<std::uint8_t, kReservedAreaSize>;
  using FillerBytes = std::array<std::uint8_t, kFillerSize>;

  const ReservedAreaBytes& GetReservedArea() const { return ReservedArea; }
  const FillerBytes& GetFiller() const { return Filler; }
  std::uint32_t GetItemCount() const { return ItemCount; }
  std::uint32_t GetDirectoryOffset() const { return DirectoryOffset; }
  std::uint16_t GetReserved2() const { return Reserved2; }
  std::uint16_t GetReserved1() const { return Reserved1; }

 private:
  ReservedAreaBytes ReservedArea;
  FillerBytes Filler;
  std::uint32_t ItemCount;
  std::uint32_t DirectoryOffset;
  std::uint16_t Reserved2;
  std::uint16_t Reserved1;
};

}  // namespace pak
