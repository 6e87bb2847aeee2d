// Little-endian field I/O (PakFieldIO.h).
#include "pak/PakFieldIO.h"

namespace pak {
namespace {

// The field is laid out in its stored byte order, the stream's bytes land
// over it, and whatever did not arrive stays as it was.
template <typename Unsigned>
void ReadLittleEndian(TStream& stream, Unsigned& field) {
  std::uint8_t bytes[sizeof(Unsigned)];
  for (unsigned i = 0; i < sizeof(Unsigned); ++i)
    bytes[i] = static_cast<std::uint8_t>(field >> (8 * i));
  stream.Read(bytes, sizeof(Unsigned));
  Unsigned value = 0;
  for (unsigned i = 0; i < sizeof(Unsigned); ++i)
    value = static_cast<Unsigned>(value | (Unsigned{bytes[i]} << (8 * i)));
  field = value;
}

template <typename Unsigned>
void WriteLittleEndian(TStream& stream, Unsigned field) {
  std::uint8_t bytes[sizeof(Unsigned)];
  for (unsigned i = 0; i < sizeof(Unsigned); ++i)
    bytes[i] = static_cast<std::uint8_t>(field >> (8 * i));
  stream.WriteBuffer(bytes, sizeof(Unsigned));
}

}  // namespace

void ReadField(TStream& stream, std::uint16_t& field) {
  ReadLittleEndian(stream, field);
}
void ReadField(TStream& stream, std::uint32_t& field) {
  ReadLittleEndian(stream, field);
}
void WriteField(TStream& stream, std::uint16_t field) {
  WriteLittleEndian(stream, field);
}
void WriteField(TStream& stream, std::uint32_t field) {
  WriteLittleEndian(stream, field);
}

}  // namespace pak
