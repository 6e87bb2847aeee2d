// Writes values least significant bit first, as the decoders read them
// (the APPNOTE's methods and RFC 1951 section 3.1.1).
// Callers: the test encoders in this folder, and tests that build streams
// by hand.
#pragma once

#include <cstdint>
#include <string>

namespace ziptest {

class BitWriter {
 public:
  BitWriter& Put(std::uint32_t value, unsigned bits);
  // A prefix code sent most significant bit first (RFC 1951 section 3.1.1).
  BitWriter& PutCode(std::uint32_t code, unsigned bits);
  BitWriter& PutByte(std::uint8_t byte) { return Put(byte, 8); }
  BitWriter& AlignToByte();
  std::string Bytes() const;

 private:
  std::string bytes_;
  std::uint32_t pending_ = 0;
  unsigned count_ = 0;
};

}  // namespace ziptest
