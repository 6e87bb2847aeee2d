// Test helpers for the ZIP engine (see ZipTestKit.h).
#include "ZipTestKit.h"

#include <openssl/sha.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "unzip/Unzip.h"

namespace ziptest {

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
