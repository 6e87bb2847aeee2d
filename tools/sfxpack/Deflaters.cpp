// The archive writer's Deflate encoders (Deflaters.h).
#include "Deflaters.h"

#include <libdeflate.h>
#include <zopfli/zopfli.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "PackError.h"

namespace sfxpack {
namespace {

// Zopfli's own default. On the sample installer's two large members 5, 10,
// 15, 20 and 50 iterations land within 0.1% of each other, not always
// smaller with more, while the time grows with the count; its default limit
// of 15 blocks per stream stays too (no limit saves another 0.1% for twice
// the time).
constexpr int kZopfliIterations = 15;

// libdeflate's strongest level, its near-optimal parser.
constexpr int kLibdeflateLevel = 12;

std::vector<std::uint8_t> Zopfli(const std::vector<std::uint8_t>& data) {
  ZopfliOptions options;
  ZopfliInitOptions(&options);
  options.numiterations = kZopfliIterations;
  unsigned char* stream = nullptr;
  std::size_t size = 0;
  ZopfliCompress(&options, ZOPFLI_FORMAT_DEFLATE, data.data(), data.size(),
                 &stream, &size);
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(stream,
                                                                   &std::free);
  return std::vector<std::uint8_t>(stream, stream + size);
}

std::vector<std::uint8_t> Libdeflate(const std::vector<std::uint8_t>& data) {
  const std::unique_ptr<libdeflate_compressor,
                        decltype(&libdeflate_free_compressor)>
      compressor(libdeflate_alloc_compressor(kLibdeflateLevel),
                 &libdeflate_free_compressor);
  if (!compressor) throw EPackError("libdeflate could not be initialised");
  // The bound covers incompressible data in stored blocks: a result of 0 (no
  // room) would be the library's fault.
  std::vector<std::uint8_t> stream(
      libdeflate_deflate_compress_bound(compressor.get(), data.size()));
  const std::size_t size = libdeflate_deflate_compress(
      compressor.get(), data.data(), data.size(), stream.data(), stream.size());
  if (size == 0) throw EPackError("Deflate failed");
  stream.resize(size);
  return stream;
}

}  // namespace

std::string DeflaterName(TDeflater deflater) {
  switch (deflater) {
    case TDeflater::kZopfli:
      return "zopfli, " + std::to_string(kZopfliIterations) + " iterations";
    case TDeflater::kLibdeflate:
      return "libdeflate, level " + std::to_string(kLibdeflateLevel);
  }
  return "";
}

std::vector<std::uint8_t> DeflateRaw(const std::vector<std::uint8_t>& data,
                                     TDeflater deflater) {
  switch (deflater) {
    case TDeflater::kZopfli:
      return Zopfli(data);
    case TDeflater::kLibdeflate:
      return Libdeflate(data);
  }
  throw EPackError("unknown Deflate encoder");
}

}  // namespace sfxpack
