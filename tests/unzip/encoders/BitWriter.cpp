// BitWriter (see BitWriter.h).
#include "BitWriter.h"

namespace ziptest {

BitWriter& BitWriter::Put(std::uint32_t value, unsigned bits) {
  for (unsigned i = 0; i < bits; ++i) {
    pending_ |= ((value >> i) & 1u) << count_;
    if (++count_ == 8) {
      bytes_ += static_cast<char>(pending_);
      pending_ = 0;
      count_ = 0;
    }
  }
  return *this;
}

BitWriter& BitWriter::PutCode(std::uint32_t code, unsigned bits) {
  for (unsigned i = bits; i-- > 0;) Put((code >> i) & 1u, 1);
  return *this;
}

BitWriter& BitWriter::AlignToByte() {
  if (count_ != 0) Put(0, 8 - count_);
  return *this;
}

std::string BitWriter::Bytes() const {
  std::string out = bytes_;
  if (count_ != 0) out += static_cast<char>(pending_);
  return out;
}

}  // namespace ziptest
