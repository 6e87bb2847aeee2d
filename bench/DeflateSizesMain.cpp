// bench_deflate_sizes: what each Deflate encoder makes of the given files,
// for the installer benchmark's payload figures. zlib at level 9 (the
// archive writer's encoder before zopfli) stands beside the writer's own
// two (sfxpack/Deflaters.h).
//
//   bench_deflate_sizes FILE...
//
// Prints tab-separated lines, the encoders' columns in the order zlib-9,
// libdeflate-12, zopfli:
//   member  NAME  SIZE  BYTES BYTES BYTES  SECONDS SECONDS SECONDS
//   total   -     SIZE  BYTES BYTES BYTES  SECONDS SECONDS SECONDS
//   archive -     -     BYTES BYTES BYTES
// where NAME is the file's base name, SECONDS the CPU time of compressing
// it, and the archive line the size of the ZIP archive that sfxpack's
// writer makes of the files in the given order. The headers do not depend
// on the encoder (fixed-width fields), so the writer is run once, with
// libdeflate, and the other archives are that one with the members' bytes
// exchanged. Called by scripts/bench.sh.
#include <zlib.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Deflaters.h"
#include "ZipFolderWriter.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

std::size_t ZlibDeflatedSize(const TBytes& data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return 0;
  TBytes out(deflateBound(&stream, data.size()));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  return result == Z_STREAM_END ? stream.total_out : 0;
}

// The columns' encoders; 0 stands for a failure.
std::size_t (*const kEncoders[])(const TBytes&) = {
    ZlibDeflatedSize,
    [](const TBytes& data) {
      return sfxpack::DeflateRaw(data, sfxpack::TDeflater::kLibdeflate).size();
    },
    [](const TBytes& data) {
      return sfxpack::DeflateRaw(data, sfxpack::TDeflater::kZopfli).size();
    },
};
constexpr std::size_t kEncoderCount = std::size(kEncoders);
constexpr std::size_t kLibdeflateColumn = 1;

struct TFigures {
  std::size_t size = 0;
  std::size_t bytes[kEncoderCount] = {};
  double seconds[kEncoderCount] = {};
};

void PrintLine(const char* kind, const std::string& name,
               const TFigures& figures) {
  std::printf("%s\t%s\t%zu", kind, name.c_str(), figures.size);
  for (std::size_t bytes : figures.bytes) std::printf("\t%zu", bytes);
  for (double seconds : figures.seconds) std::printf("\t%.3f", seconds);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_deflate_sizes FILE...\n");
    return 2;
  }
  TFigures total;
  std::vector<sfxpack::TZipInput> inputs;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    TBytes data{std::istreambuf_iterator<char>(in),
                std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
      std::perror(argv[i]);
      return 1;
    }
    TFigures figures;
    figures.size = data.size();
    for (std::size_t encoder = 0; encoder < kEncoderCount; ++encoder) {
      const std::clock_t start = std::clock();
      figures.bytes[encoder] = kEncoders[encoder](data);
      figures.seconds[encoder] =
          static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
      if (figures.bytes[encoder] == 0) {
        std::fprintf(stderr, "%s: Deflate failed\n", argv[i]);
        return 1;
      }
      total.bytes[encoder] += figures.bytes[encoder];
      total.seconds[encoder] += figures.seconds[encoder];
    }
    total.size += data.size();
    const std::string path = argv[i];
    const std::string name = path.substr(path.rfind('/') + 1);
    PrintLine("member", name, figures);
    inputs.push_back({name, std::move(data), 0});
  }
  PrintLine("total", "-", total);

  const std::size_t headers =
      sfxpack::WriteZipArchive(inputs, sfxpack::TDeflater::kLibdeflate).size() -
      total.bytes[kLibdeflateColumn];
  std::printf("archive\t-\t-");
  for (std::size_t bytes : total.bytes) std::printf("\t%zu", headers + bytes);
  std::printf("\n");
  return 0;
}
