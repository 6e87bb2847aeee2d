// Test helpers for the ZIP engine (see ZipTestKit.h).
#include "ZipTestKit.h"

#include <openssl/sha.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "support/ByteStrings.h"
#include "unzip/Unzip.h"

namespace ziptest {
namespace {

using testbytes::Put16;
using testbytes::Put32;

}  // namespace

Member StoredMember(const std::string& name, const std::string& content) {
  return RawMember(name, 0, content, content);
}

Member DeflatedMember(const std::string& name, const std::string& content,
                      int level) {
  return RawMember(name, 8, RawDeflate(content, level), content);
}

Member RawMember(const std::string& name, std::uint16_t method,
                 const std::string& stream, const std::string& plain,
                 std::uint16_t flags) {
  Member m;
  m.name = name;
  m.method = method;
  m.flags = flags;
  m.data = stream;
  m.crc = Crc32Of(plain);
  m.uncompressedSize = static_cast<std::uint32_t>(plain.size());
  return m;
}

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

std::uint32_t Crc32Of(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uInt>(bytes.size())));
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
         digest);
  std::string hex;
  char two[3];
  for (unsigned char b : digest) {
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

std::string RawDeflate(const std::string& plain, int level, int strategy) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
  std::string out(deflateBound(&z, plain.size()) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::optional<std::string> RawInflate(const std::string& stream) {
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  std::string out;
  char block[1 << 15];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(block);
    z.avail_out = sizeof block;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(block, sizeof block - z.avail_out);
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(UNZIP_FIXTURE_DIR) + "/" + name,
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string SampleText(std::size_t size, unsigned seed) {
  static const char* const kWords[] = {
      "the ",  "archive ", "member ",    "window ", "of ",
      "data ", "\r\n",     "installer ", "folder ", "code "};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < size) s += kWords[rng() % 10];
  s.resize(size);
  return s;
}

std::string SampleBinary(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    s[i] = static_cast<char>((i % 7 == 0) ? rng() : (i / 64) & 0xFF);
  return s;
}

void UnzipTest::SetUp() {
  sim::SimTest::SetUp();
  files().PutFolder("C:\\out");
}

unzip::TUnzipResult UnzipTest::ExtractOne(const Member& member,
                                          std::optional<std::string>* out,
                                          std::uint16_t abortKey) {
  files().PutFile(kArchive, BuildZip({member}));
  const unzip::TUnzipResult result = unzip::ExtractZipMember(
      kArchive, kOutput, member.attributes, abortKey, 0,
      {member.crc, static_cast<std::int32_t>(member.data.size()),
       static_cast<std::int32_t>(member.uncompressedSize)});
  if (out != nullptr) *out = files().FileContent(kOutput);
  return result;
}

}  // namespace ziptest
