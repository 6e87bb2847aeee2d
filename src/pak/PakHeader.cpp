// TvokPakHeader (PakHeader.h): defaults and the stored field order.
#include "pak/PakHeader.h"

#include "pak/PakFieldIO.h"

namespace pak {

TvokPakHeader::TvokPakHeader()
    : ItemCount(0), DirectoryOffset(0), Reserved2(1), Reserved1(0) {
  ReservedArea.fill(0x00);
  Filler.fill(kFillerByte);
}

void TvokPakHeader::ReadFrom(TStream& stream) {
  ReadField(stream, Reserved1);
  ReadField(stream, Reserved2);
  ReadField(stream, DirectoryOffset);
  ReadField(stream, ItemCount);
  stream.Read(ReservedArea.data(), kReservedAreaSize);
  stream.Read(Filler.data(), kFillerSize);
}

void TvokPakHeader::WriteTo(TStream& stream) const {
  WriteField(stream, Reserved1);
  WriteField(stream, Reserved2);
  WriteField(stream, DirectoryOffset);
  WriteField(stream, ItemCount);
  stream.WriteBuffer(ReservedArea.data(), kReservedAreaSize);
  stream.WriteBuffer(Filler.data(), kFillerSize);
}

}  // namespace pak
