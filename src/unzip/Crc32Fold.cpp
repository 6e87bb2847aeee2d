// UpdateCrc32Folded and HasCarrylessMultiply (see Crc32Fold.h).
//
// The register is a polynomial over GF(2) in reflected bit order: bit 0 of
// the first byte is the highest power. A 16-byte block A, followed d bits
// later in the stream by block B, adds A * x^d to B; modulo the CRC
// polynomial P only the remainder counts, so A can be replaced by
// A_first8 * (x^(d+32) mod P) + A_last8 * (x^(d-32) mod P), two carry-less
// products of 64 by 33 bits that land in B's 128 bits (the 32 is the
// degree of P; in this bit order a product comes out 32 places towards
// the end). The register itself enters as an exclusive or into the first
// four bytes, as in the table method.
#include "unzip/Crc32Fold.h"

#include "unzip/Crc32.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <emmintrin.h>
#include <wmmintrin.h>
#define UNZIP_CRC_FOLD 1
#endif

namespace unzip {
namespace {

// x^e mod P, bit i holding the coefficient of x^i (P = 0x104C11DB7).
constexpr std::uint64_t PowerModP(unsigned e) {
  std::uint64_t r = 1;
  for (unsigned i = 0; i < e; ++i) {
    r <<= 1;
    if ((r >> 32) != 0) r ^= 0x104C11DB7ull;
  }
  return r;
}

// The multiplier for a fold: x^e mod P in reflected order over 33 bits
// (the coefficient of x^i at bit 32 - i).
constexpr std::uint64_t FoldConstant(unsigned e) {
  const std::uint64_t v = PowerModP(e);
  std::uint64_t r = 0;
  for (unsigned i = 0; i <= 32; ++i)
    if (((v >> i) & 1) != 0) r |= std::uint64_t{1} << (32 - i);
  return r;
}

// Four blocks apart (d = 512 bits) in the main loop, one apart (d = 128)
// for the rest; the values published with the folding method, computed.
constexpr std::uint64_t kFour1 = FoldConstant(512 + 32);
constexpr std::uint64_t kFour2 = FoldConstant(512 - 32);
constexpr std::uint64_t kOne1 = FoldConstant(128 + 32);
constexpr std::uint64_t kOne2 = FoldConstant(128 - 32);
static_assert(kFour1 == 0x154442BD4ull && kFour2 == 0x1C6E41596ull,
              "fold by 4 blocks");
static_assert(kOne1 == 0x1751997D0ull && kOne2 == 0x0CCAA009Eull,
              "fold by 1 block");

#ifdef UNZIP_CRC_FOLD

#define UNZIP_FOLD_TARGET __attribute__((target("pclmul,sse2")))

UNZIP_FOLD_TARGET inline __m128i Load(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// a folded forward onto b; k holds the first-half multiplier in its low
// and the second-half one in its high 64 bits.
UNZIP_FOLD_TARGET inline __m128i Fold(__m128i a, __m128i k, __m128i b) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00),
                                     _mm_clmulepi64_si128(a, k, 0x11)),
                       b);
}

bool DetectCarrylessMultiply() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ecx & bit_PCLMUL) != 0 && (edx & bit_SSE2) != 0;
}

#endif

}  // namespace

#ifdef UNZIP_CRC_FOLD

bool HasCarrylessMultiply() {
  static const bool has = DetectCarrylessMultiply();
  return has;
}

UNZIP_FOLD_TARGET std::uint32_t UpdateCrc32Folded(std::uint32_t crc,
                                                  const std::uint8_t* bytes,
                                                  std::size_t count) {
  const __m128i four = _mm_set_epi64x(static_cast<long long>(kFour2),
                                      static_cast<long long>(kFour1));
  const __m128i one = _mm_set_epi64x(static_cast<long long>(kOne2),
                                     static_cast<long long>(kOne1));
  __m128i x0 =
      _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = Load(bytes + 16);
  __m128i x2 = Load(bytes + 32);
  __m128i x3 = Load(bytes + 48);
  bytes += 64;
  count -= 64;
  for (; count >= 64; bytes += 64, count -= 64) {
    x0 = Fold(x0, four, Load(bytes));
    x1 = Fold(x1, four, Load(bytes + 16));
    x2 = Fold(x2, four, Load(bytes + 32));
    x3 = Fold(x3, four, Load(bytes + 48));
  }
  __m128i x = Fold(Fold(Fold(x0, one, x1), one, x2), one, x3);
  for (; count >= 16; bytes += 16, count -= 16) x = Fold(x, one, Load(bytes));
  // x is congruent to everything so far: its 16 bytes from a zero register
  // give the same CRC.
  alignas(16) std::uint8_t rest[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
  return UpdateCrc32Tables(0, rest, sizeof rest);
}

#else

bool HasCarrylessMultiply() { return false; }

std::uint32_t UpdateCrc32Folded(std::uint32_t crc, const std::uint8_t* bytes,
                                std::size_t count) {
  return UpdateCrc32Tables(crc, bytes, count);
}

#endif

}  // namespace unzip
