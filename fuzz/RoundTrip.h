// The oracle of the older methods' round-trip fuzz targets: the fuzzer picks
// the data and the encoder's choices, a test encoder (tests/unzip/encoders)
// writes the member, and the engine must give the data back exactly, with
// its CRC right.
// Callers: ShrinkRoundTripFuzz, ReduceRoundTripFuzz, ImplodeRoundTripFuzz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Data beyond this is left out, so that each run stays quick.
constexpr std::size_t kMaxRoundTripData = 64 * 1024;

// The fuzzer's choices, read from the front of its input; past its end
// every value is 0. What follows the choices is the data.
class TChoiceReader {
 public:
  TChoiceReader(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t Word() {  // little-endian
    const std::uint8_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }
  // The rest of the input, at most kMaxRoundTripData bytes.
  std::string Data() const;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Extracts stream as the one member of its method (with flags, and with
// describedSizes the sizes and CRC only in a data descriptor and the
// central directory) and records a finding unless that succeeds with plain
// as the output.
void RequireRoundTrip(std::uint16_t method, std::uint16_t flags,
                      bool describedSizes, const std::string& stream,
                      const std::string& plain);

}  // namespace fuzz
