// Little-endian field I/O (PakFieldIO.h). A read lays the field out in its
// stored byte order, lets the stream's bytes land over it, and whatever did
// not arrive stays as it was.
#include "pak/PakFieldIO.h"

#include "winrules/LittleEndian.h"

namespace pak {

TPakError ReadField(TStream& stream, std::uint16_t& field) {
  std::uint8_t bytes[2];
  winrules::WriteLe16(bytes, field);
  std::uint32_t done = 0;
  if (TPakError error = stream.Read(bytes, sizeof bytes, &done)) return error;
  field = winrules::ReadLe16(bytes);
  return TPakError();
}

TPakError ReadField(TStream& stream, std::uint32_t& field) {
  std::uint8_t bytes[4];
  winrules::WriteLe32(bytes, field);
  std::uint32_t done = 0;
  if (TPakError error = stream.Read(bytes, sizeof bytes, &done)) return error;
  field = winrules::ReadLe32(bytes);
  return TPakError();
}

TPakError WriteField(TStream& stream, std::uint16_t field) {
  std::uint8_t bytes[2];
  winrules::WriteLe16(bytes, field);
  return stream.WriteBuffer(bytes, sizeof bytes);
}

TPakError WriteField(TStream& stream, std::uint32_t field) {
  std::uint8_t bytes[4];
  winrules::WriteLe32(bytes, field);
  return stream.WriteBuffer(bytes, sizeof bytes);
}

}  // namespace pak
