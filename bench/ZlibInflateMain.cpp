// bench_zlib_inflate: the benchmark's zlib baseline. Extracts the stored and
// deflated members of an archive with zlib's raw inflate into files, with
// the CRC-32 check that any extractor makes, so that the engine's time can
// be set against zlib's for the same members and the same output.
//
//   bench_zlib_inflate ARCHIVE DESTFOLDER
//
// The archive is mapped into memory whole, its pages populated at once (the
// cheapest way to get at its bytes); the central directory (APPNOTE
// 4.3.12, 4.3.16) is walked and each member decoded from its local header
// (4.3.7). Exit code 1 on any member that fails or mismatches its CRC.
// Called by scripts/bench.sh.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "winrules/LittleEndian.h"

namespace {

using winrules::ReadLe16;
using winrules::ReadLe32;

// Output is handed to the file in blocks of this size.
constexpr std::size_t kOutputBlock = 256 * 1024;

bool MakeParents(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0755);
  return true;
}

// Writes the member's bytes and returns their CRC-32, or false on a failure.
bool Extract(const unsigned char* data, std::uint32_t compressedSize,
             unsigned method, std::FILE* out, std::uint32_t* crc) {
  *crc = crc32(0, nullptr, 0);
  if (method == 0) {
    *crc = crc32(*crc, data, compressedSize);
    return std::fwrite(data, 1, compressedSize, out) == compressedSize;
  }
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  std::vector<unsigned char> block(kOutputBlock);
  z.next_in = const_cast<unsigned char*>(data);
  z.avail_in = compressedSize;
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = block.data();
    z.avail_out = static_cast<uInt>(block.size());
    status = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = block.size() - z.avail_out;
    *crc = crc32(*crc, block.data(), static_cast<uInt>(produced));
    if (std::fwrite(block.data(), 1, produced, out) != produced)
      status = Z_ERRNO;
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  return status == Z_STREAM_END;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_zlib_inflate ARCHIVE DESTFOLDER\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || info.st_size < 22) {
    std::perror(argv[1]);
    return 1;
  }
  const std::size_t zipSize = static_cast<std::size_t>(info.st_size);
  void* mapped =
      mmap(nullptr, zipSize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
  const unsigned char* zip = static_cast<const unsigned char*>(mapped);

  std::size_t end = zipSize - 22;
  while (end > 0 && ReadLe32(&zip[end]) != 0x06054B50) --end;
  const std::uint32_t count = ReadLe16(&zip[end + 10]);
  std::size_t at = ReadLe32(&zip[end + 16]);
  const std::string destination = std::string(argv[2]) + "/";
  int failures = 0;
  for (std::uint32_t i = 0; i < count && at + 46 <= zipSize; ++i) {
    const unsigned char* central = &zip[at];
    const unsigned method = ReadLe16(central + 10);
    const std::uint32_t crc = ReadLe32(central + 16);
    const std::uint32_t compressedSize = ReadLe32(central + 20);
    const std::uint32_t nameLength = ReadLe16(central + 28);
    const std::string name(reinterpret_cast<const char*>(central + 46),
                           nameLength);
    const unsigned char* local = &zip[ReadLe32(central + 42)];
    const unsigned char* data =
        local + 30 + ReadLe16(local + 26) + ReadLe16(local + 28);
    at += 46 + nameLength + ReadLe16(central + 30) + ReadLe16(central + 32);

    const std::string path = destination + name;
    MakeParents(path);
    if (!name.empty() && name.back() == '/') {
      mkdir(path.c_str(), 0755);
      continue;
    }
    if (method != 0 && method != 8) {
      std::fprintf(stderr, "%s: method %u is not zlib's\n", name.c_str(),
                   method);
      ++failures;
      continue;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::uint32_t actual = 0;
    const bool ok =
        out != nullptr && Extract(data, compressedSize, method, out, &actual);
    if (out != nullptr && std::fclose(out) != 0) ++failures;
    if (!ok || actual != crc) {
      std::fprintf(stderr, "%s: failed\n", name.c_str());
      ++failures;
    }
  }
  munmap(mapped, zipSize);
  return failures == 0 ? 0 : 1;
}
