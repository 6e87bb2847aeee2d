// Test helpers for the ZIP engine: members for the archives of ZipBytes.h,
// reference checksums and compressors (zlib and OpenSSL as oracles), and a
// fixture on the simulated machine that extracts one crafted member. Bit
// streams are written with encoders/BitWriter.h.
// Callers: the tests in this folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BitWriter.h"
#include "ZipBytes.h"
#include "support/SimTestFixture.h"
#include "unzip/UnzipResult.h"

namespace ziptest {

Member StoredMember(const std::string& name, const std::string& content);
Member DeflatedMember(const std::string& name, const std::string& content,
                      int level = 6);
// A member of the given method whose data is a hand-made stream.
Member RawMember(const std::string& name, std::uint16_t method,
                 const std::string& stream, const std::string& plain,
                 std::uint16_t flags = 0);

std::uint32_t Crc32Of(const std::string& bytes);
std::string Sha256Hex(const std::string& bytes);
// Raw Deflate (no zlib header) by zlib.
std::string RawDeflate(const std::string& plain, int level = 6,
                       int strategy = 0);
// zlib's inflate of a complete raw Deflate stream, or nothing.
std::optional<std::string> RawInflate(const std::string& stream);
// Bytes of a file in tests/data/zip.
std::string FixtureBytes(const std::string& name);
// Deterministic text-like and binary-like test data.
std::string SampleText(std::size_t size, unsigned seed = 1);
std::string SampleBinary(std::size_t size, unsigned seed = 1);

// A fresh simulated machine with C:\out\ made; extracts crafted members.
class UnzipTest : public sim::SimTest {
 protected:
  void SetUp() override;
  // Puts the archive at C:\a.zip and extracts the member at offset 0 into
  // C:\out\f. The output's content goes to *out when the file exists.
  unzip::TUnzipResult ExtractOne(const Member& member,
                                 std::optional<std::string>* out = nullptr,
                                 std::uint16_t abortKey = 0);
  static constexpr const char* kArchive = "C:\\a.zip";
  static constexpr const char* kOutput = "C:\\out\\f";
};

}  // namespace ziptest
