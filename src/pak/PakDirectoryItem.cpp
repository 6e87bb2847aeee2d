// TvokPakDirectoryItem (PakDirectoryItem.h): stored field order and names.
#include "pak/PakDirectoryItem.h"

#include <algorithm>

#include "pak/PakFieldIO.h"

namespace pak {

TvokPakDirectoryItem::TvokPakDirectoryItem() : Size(0), Offset(0), Reserved(0) {
  Name.fill('\0');
}

TPakError TvokPakDirectoryItem::ReadFrom(TStream& stream) {
  std::uint32_t done = 0;
  if (TPakError error = stream.Read(Name.data(), kNameSize, &done))
    return error;
  if (TPakError error = ReadField(stream, Reserved)) return error;
  if (TPakError error = ReadField(stream, Offset)) return error;
  return ReadField(stream, Size);
}

TPakError TvokPakDirectoryItem::WriteTo(TStream& stream) const {
  if (TPakError error = stream.WriteBuffer(Name.data(), kNameSize))
    return error;
  if (TPakError error = WriteField(stream, Reserved)) return error;
  if (TPakError error = WriteField(stream, Offset)) return error;
  return WriteField(stream, Size);
}

std::string TvokPakDirectoryItem::GetName() const {
  const auto end = std::find(Name.begin(), Name.end(), '\0');
  return std::string(Name.begin(), end);
}

bool TvokPakDirectoryItem::SetName(const std::string& name) {
  if (name.size() > kNameSize) return false;
  Name.fill('\0');
  std::copy(name.begin(), name.end(), Name.begin());
  return true;
}

}  // namespace pak
