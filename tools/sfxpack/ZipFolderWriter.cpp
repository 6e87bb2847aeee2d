// ZIP writing for sfxpack; see ZipFolderWriter.h. Header layouts follow
// APPNOTE 4.3.7 (local file header), 4.3.12 (central directory header) and
// 4.3.16 (end of central directory record); Deflate comes from Deflaters,
// the CRC-32 from zlib.
#include "ZipFolderWriter.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "Deflaters.h"
#include "PackError.h"
#include "winrules/LittleEndian.h"

namespace sfxpack {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kVersionDeflate = 20;  // 2.0: Deflate and folders
constexpr std::uint16_t kMethodDeflate = 8;
constexpr std::uint32_t kDosAttrArchive = 0x20;

class TByteWriter {
 public:
  explicit TByteWriter(std::vector<std::uint8_t>* out) : out_(out) {}
  void U16(std::uint32_t v) {
    std::uint8_t bytes[2];
    winrules::WriteLe16(bytes, static_cast<std::uint16_t>(v));
    Bytes(bytes, sizeof bytes);
  }
  void U32(std::uint32_t v) {
    std::uint8_t bytes[4];
    winrules::WriteLe32(bytes, v);
    Bytes(bytes, sizeof bytes);
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_->insert(out_->end(), p, p + size);
  }

 private:
  std::vector<std::uint8_t>* out_;
};

std::uint32_t Crc32(const std::vector<std::uint8_t>& data) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
}

struct TWrittenMember {
  std::uint32_t crc = 0;
  std::uint32_t packedSize = 0;
  std::uint32_t size = 0;
  std::uint32_t localOffset = 0;
};

void CheckFits32(std::uint64_t value, const std::string& what) {
  if (value > std::numeric_limits<std::uint32_t>::max()) {
    throw EPackError(what + " needs ZIP64, which the stub does not read");
  }
}

}  // namespace

std::uint32_t DosDateTimeOf(long long unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr || local.tm_year < 80) {
    return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
  }
  const int year = std::min(local.tm_year - 80, 127);
  const std::uint32_t date = static_cast<std::uint32_t>(
      year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  const std::uint32_t time = static_cast<std::uint32_t>(
      local.tm_hour << 11 | local.tm_min << 5 | std::min(local.tm_sec, 59) / 2);
  return date << 16 | time;
}

std::vector<std::uint8_t> WriteZipArchive(const std::vector<TZipInput>& members,
                                          TDeflater deflater) {
  if (members.size() > 0xFFFF) {
    throw EPackError("more than 65535 members need ZIP64");
  }
  std::vector<std::uint8_t> archive;
  TByteWriter out(&archive);
  std::vector<TWrittenMember> written;

  for (const TZipInput& member : members) {
    CheckFits32(member.data.size(), member.name);
    const std::vector<std::uint8_t> packed = DeflateRaw(member.data, deflater);
    TWrittenMember entry;
    entry.crc = Crc32(member.data);
    entry.packedSize = static_cast<std::uint32_t>(packed.size());
    entry.size = static_cast<std::uint32_t>(member.data.size());
    CheckFits32(archive.size(), "an archive over 4 GiB");
    entry.localOffset = static_cast<std::uint32_t>(archive.size());

    out.U32(0x04034B50);
    out.U16(kVersionDeflate);
    out.U16(0);  // flags
    out.U16(kMethodDeflate);
    out.U16(member.dosDateTime & 0xFFFF);  // time, then date
    out.U16(member.dosDateTime >> 16);
    out.U32(entry.crc);
    out.U32(entry.packedSize);
    out.U32(entry.size);
    out.U16(static_cast<std::uint32_t>(member.name.size()));
    out.U16(0);  // extra field length
    out.Bytes(member.name.data(), member.name.size());
    out.Bytes(packed.data(), packed.size());
    written.push_back(entry);
  }

  CheckFits32(archive.size(), "an archive over 4 GiB");
  const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const TZipInput& member = members[i];
    const TWrittenMember& entry = written[i];
    out.U32(0x02014B50);
    out.U16(kVersionDeflate);  // made by: host 0 (MS-DOS) in the high byte
    out.U16(kVersionDeflate);
    out.U16(0);
    out.U16(kMethodDeflate);
    out.U16(member.dosDateTime & 0xFFFF);
    out.U16(member.dosDateTime >> 16);
    out.U32(entry.crc);
    out.U32(entry.packedSize);
    out.U32(entry.size);
    out.U16(static_cast<std::uint32_t>(member.name.size()));
    out.U16(0);  // extra field
    out.U16(0);  // comment
    out.U16(0);  // disk number start
    out.U16(0);  // internal attributes
    out.U32(kDosAttrArchive);
    out.U32(entry.localOffset);
    out.Bytes(member.name.data(), member.name.size());
  }
  CheckFits32(archive.size(), "an archive over 4 GiB");
  const auto directorySize =
      static_cast<std::uint32_t>(archive.size() - directoryOffset);

  out.U32(0x06054B50);
  out.U16(0);  // this disk
  out.U16(0);  // disk with the directory
  out.U16(static_cast<std::uint32_t>(members.size()));
  out.U16(static_cast<std::uint32_t>(members.size()));
  out.U32(directorySize);
  out.U32(directoryOffset);
  out.U16(0);  // comment length
  return archive;
}

std::vector<TZipInput> CollectFolder(const std::string& folder) {
  std::error_code error;
  std::vector<TZipInput> members;
  const fs::path root(folder);
  for (fs::recursive_directory_iterator it(root, error), end;
       !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    TZipInput member;
    member.name = fs::relative(it->path(), root, error).generic_string();
    std::ifstream in(it->path(), std::ios::binary);
    member.data.assign(std::istreambuf_iterator<char>(in),
                       std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      throw EPackError("cannot read " + it->path().string());
    }
    struct stat status {};
    if (::stat(it->path().c_str(), &status) == 0) {
      member.dosDateTime = DosDateTimeOf(status.st_mtime);
    }
    members.push_back(std::move(member));
  }
  if (error) {
    throw EPackError("cannot read the folder " + folder + ": " +
                     error.message());
  }
  if (members.empty())
    throw EPackError("the folder " + folder + " holds no file");
  std::sort(
      members.begin(), members.end(),
      [](const TZipInput& a, const TZipInput& b) { return a.name < b.name; });
  return members;
}

}  // namespace sfxpack
