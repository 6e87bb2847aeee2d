// TvokPakHeader (PakHeader.h): defaults and the stored field order.
#include "pak/PakHeader.h"

#include "pak/PakFieldIO.h"

namespace pak {

TvokPakHeader::TvokPakHeader()
    : ItemCount(0), DirectoryOffset(0), Reserved2(1), Reserved1(0) {
  ReservedArea.fill(0x00);
  Filler.fill(kFillerByte);
}

TPakError TvokPakHeader::ReadFrom(TStream& stream) {
  if (TPakError error = ReadField(stream, Reserved1)) return error;
  if (TPakError error = ReadField(stream, Reserved2)) return error;
  if (TPakError error = ReadField(stream, DirectoryOffset)) return error;
  if (TPakError error = ReadField(stream, ItemCount)) return error;
  std::uint32_t done = 0;
  if (TPakError error =
          stream.Read(ReservedArea.data(), kReservedAreaSize, &done))
    return error;
  return stream.Read(Filler.data(), kFillerSize, &done);
}

TPakError TvokPakHeader::WriteTo(TStream& stream) const {
  if (TPakError error = WriteField(stream, Reserved1)) return error;
  if (TPakError error = WriteField(stream, Reserved2)) return error;
  if (TPakError error = WriteField(stream, DirectoryOffset)) return error;
  if (TPakError error = WriteField(stream, ItemCount)) return error;
  if (TPakError error =
          stream.WriteBuffer(ReservedArea.data(), kReservedAreaSize))
    return error;
  return stream.WriteBuffer(Filler.data(), kFillerSize);
}

}  // namespace pak
