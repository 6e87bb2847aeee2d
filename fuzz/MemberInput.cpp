// The decoder targets' input layout and driver run (see MemberInput.h).
#include "MemberInput.h"

#include "FuzzMachine.h"
#include "support/ByteStrings.h"
#include "unzip/Unzip.h"
#include "winrules/LittleEndian.h"

namespace fuzz {
namespace {

constexpr const char* kMemberName = "f";
constexpr const char* kOutputPath = "C:\\out\\f";

using testbytes::Put16;
using testbytes::Put32;

// The compressed size the headers state: the data's, or more (a lying
// header).
std::uint32_t StatedCompressedSize(const TMemberInput& input) {
  std::uint32_t compressed = static_cast<std::uint32_t>(input.Data.size());
  if (input.Options & kOptionOverstateSize) compressed += kOverstatement;
  return compressed;
}

}  // namespace

bool ParseMemberInput(const std::uint8_t* bytes, std::size_t size,
                      TMemberInput* input) {
  if (size < kMemberInputHeader) return false;
  input->Options = bytes[0];
  // Bytes 1 to 3 hold the size; the mask drops the CRC's first byte.
  input->UncompressedSize =
      winrules::ReadLe32(bytes + 1) & kMaxUncompressedSize;
  input->Crc = winrules::ReadLe32(bytes + 4);
  input->Data.assign(reinterpret_cast<const char*>(bytes + kMemberInputHeader),
                     size - kMemberInputHeader);
  return true;
}

std::string BuildMemberArchive(std::uint16_t method,
                               const TMemberInput& input) {
  const std::uint16_t flags = input.Options & kOptionFlagBits;
  const bool descriptor = (flags & 0x08) != 0;
  const std::uint32_t compressed = StatedCompressedSize(input);
  const std::uint32_t crc = input.Crc;

  std::string zip;
  Put32(zip, 0x04034B50);  // local file header (APPNOTE 4.3.7)
  Put16(zip, 20);
  Put16(zip, flags);
  Put16(zip, method);
  Put32(zip, 0x3B218B4E);
  Put32(zip, descriptor ? 0 : crc);
  Put32(zip, descriptor ? 0 : compressed);
  Put32(zip, descriptor ? 0 : input.UncompressedSize);
  Put16(zip, 1);
  Put16(zip, 0);
  zip += kMemberName;
  zip += input.Data;
  if (descriptor) {  // APPNOTE 4.3.9, with its optional signature
    Put32(zip, 0x08074B50);
    Put32(zip, crc);
    Put32(zip, compressed);
    Put32(zip, input.UncompressedSize);
  }
  const std::uint32_t directoryOffset = static_cast<std::uint32_t>(zip.size());
  Put32(zip, 0x02014B50);  // central file header (APPNOTE 4.3.12)
  Put16(zip, 20);
  Put16(zip, 20);
  Put16(zip, flags);
  Put16(zip, method);
  Put32(zip, 0x3B218B4E);
  Put32(zip, crc);
  Put32(zip, compressed);
  Put32(zip, input.UncompressedSize);
  Put16(zip, 1);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, 0);
  Put32(zip, 0x20);
  Put32(zip, 0);
  zip += kMemberName;
  const std::uint32_t directorySize =
      static_cast<std::uint32_t>(zip.size()) - directoryOffset;
  Put32(zip, 0x06054B50);  // end of central directory record (APPNOTE 4.3.16)
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, 1);
  Put16(zip, 1);
  Put32(zip, directorySize);
  Put32(zip, directoryOffset);
  Put16(zip, 0);
  return zip;
}

TMemberOutcome ExtractFuzzMember(std::uint16_t method,
                                 const TMemberInput& input) {
  TFuzzMachine fuzzMachine;
  fuzzMachine.PutArchive(BuildMemberArchive(method, input));
  TMemberOutcome outcome;
  const unzip::TCentralEntry central{
      input.Crc, static_cast<std::int32_t>(StatedCompressedSize(input)),
      static_cast<std::int32_t>(input.UncompressedSize)};
  outcome.Result =
      unzip::ExtractZipMember(kArchivePath, kOutputPath, 0x20, 0, 0, central);
  if (outcome.Result < unzip::kUnzipOk ||
      outcome.Result > unzip::kUnzipEncrypted)
    Fail("unknown result code");
  fuzzMachine.RequireNothingOpen();
  outcome.Output = fuzzMachine.machine.Files().FileContent(kOutputPath);
  if (outcome.Result != unzip::kUnzipOk && outcome.Output.has_value())
    Fail("a failed member left its output file behind");
  if (outcome.Result == unzip::kUnzipOk && !outcome.Output.has_value())
    Fail("a member succeeded without its output file");
  return outcome;
}

void FuzzMember(std::uint16_t method, const std::uint8_t* bytes,
                std::size_t size) {
  TMemberInput input;
  if (ParseMemberInput(bytes, size, &input)) ExtractFuzzMember(method, input);
}

}  // namespace fuzz
