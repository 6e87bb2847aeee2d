// TvokPakDirectoryItem (PakDirectoryItem.h): stored field order and names.
#include "pak/PakDirectoryItem.h"

#include <algorithm>
#include <stdexcept>

#include "pak/PakFieldIO.h"

namespace pak {

TvokPakDirectoryItem::TvokPakDirectoryItem() : Size(0), Offset(0), Reserved(0) {
  Name.fill('\0');
}

void TvokPakDirectoryItem::ReadFrom(TStream& stream) {
  stream.Read(Name.data(), kNameSize);
  ReadField(stream, Reserved);
  ReadField(stream, Offset);
  ReadField(stream, Size);
}

void TvokPakDirectoryItem::WriteTo(TStream& stream) const {
  stream.WriteBuffer(Name.data(), kNameSize);
  WriteField(stream, Reserved);
  WriteField(stream, Offset);
  WriteField(stream, Size);
}

std::string TvokPakDirectoryItem::GetName() const {
  const auto end = std::find(Name.begin(), Name.end(), '\0');
  return std::string(Name.begin(), end);
}

void TvokPakDirectoryItem::SetName(const std::string& name) {
  if (name.size() > kNameSize)
    throw std::length_error("Member name longer than 256 characters");
  Name.fill('\0');
  std::copy(name.begin(), name.end(), Name.begin());
}

}  // namespace pak
