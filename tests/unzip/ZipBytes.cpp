// ZIP archives built field by field (see ZipBytes.h).
#include "ZipBytes.h"

#include "support/ByteStrings.h"

namespace ziptest {

using testbytes::Put16;
using testbytes::Put32;

std::string BuildZip(const std::vector<Member>& members,
                     const ArchiveOptions& options) {
  std::string out;
  std::string central;
  for (const Member& m : members) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t localCrc = m.zeroLocalSizes ? 0 : m.crc;
    const std::uint32_t localCompressed =
        m.zeroLocalSizes ? 0 : static_cast<std::uint32_t>(m.data.size());
    const std::uint32_t localPlain = m.zeroLocalSizes ? 0 : m.uncompressedSize;
    Put32(out, 0x04034B50);
    Put16(out, 20);
    Put16(out, m.flags);
    Put16(out, m.method);
    Put32(out, m.dosDateTime);
    Put32(out, localCrc);
    Put32(out, localCompressed);
    Put32(out, localPlain);
    Put16(out, static_cast<std::uint32_t>(m.name.size()));
    Put16(out, 0);
    out += m.name;
    out += m.data;
    if (m.writeDescriptor) {
      if (m.descriptorSignature) Put32(out, 0x08074B50);
      Put32(out, m.crc);
      Put32(out, static_cast<std::uint32_t>(m.data.size()));
      Put32(out, m.uncompressedSize);
    }
    Put32(central, 0x02014B50);
    central += static_cast<char>(20);
    central += static_cast<char>(m.host);
    Put16(central, 20);
    Put16(central, m.flags);
    Put16(central, m.centralMethod.value_or(m.method));
    Put32(central, m.dosDateTime);
    Put32(central, m.crc);
    Put32(central, static_cast<std::uint32_t>(m.data.size()));
    Put32(central, m.uncompressedSize);
    Put16(central, static_cast<std::uint32_t>(m.name.size()));
    Put16(central, 0);
    Put16(central, static_cast<std::uint32_t>(m.comment.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, m.attributes);
    Put32(central, offset);
    central += m.name;
    central += m.comment;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  const auto count = static_cast<std::uint16_t>(members.size());
  Put16(out, options.entryCount.value_or(count));
  Put16(out, options.entryCount.value_or(count));
  Put32(out, static_cast<std::uint32_t>(central.size()));
  Put32(out, options.directoryOffset.value_or(directoryOffset));
  Put16(out, static_cast<std::uint32_t>(options.comment.size()));
  out += options.comment;
  return out;
}

}  // namespace ziptest
