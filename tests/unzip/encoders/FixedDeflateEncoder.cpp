// FixedDeflateEncode (see FixedDeflateEncoder.h).
#include "FixedDeflateEncoder.h"

namespace ziptest {
namespace {

constexpr std::uint32_t kEndOfBlock = 256;

// RFC 1951 section 3.2.5: the code whose range holds value, and its extra
// bits, from a table of (base, extra bits) in ascending order.
struct TRange {
  std::uint32_t Base;
  unsigned Extra;
};

void PutRanged(BitWriter& out, const TRange* ranges, unsigned count,
               std::uint32_t value, std::uint32_t firstSymbol,
               bool isDistance) {
  unsigned code = count - 1;
  while (ranges[code].Base > value) --code;
  if (isDistance)
    out.PutCode(code, 5);
  else
    PutFixedLiteralLength(out, firstSymbol + code);
  out.Put(value - ranges[code].Base, ranges[code].Extra);
}

constexpr TRange kLengths[] = {
    {3, 0},   {4, 0},   {5, 0},   {6, 0},   {7, 0},  {8, 0},  {9, 0},  {10, 0},
    {11, 1},  {13, 1},  {15, 1},  {17, 1},  {19, 2}, {23, 2}, {27, 2}, {31, 2},
    {35, 3},  {43, 3},  {51, 3},  {59, 3},  {67, 4}, {83, 4}, {99, 4}, {115, 4},
    {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0}};
constexpr TRange kDistances[] = {
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
    {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
    {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
    {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13}};

}  // namespace

// Sent most significant bit first, as every Huffman code of RFC 1951.
void PutFixedLiteralLength(BitWriter& out, std::uint32_t symbol) {
  if (symbol < 144)
    out.PutCode(0x30 + symbol, 8);
  else if (symbol < 256)
    out.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    out.PutCode(symbol - 256, 7);
  else
    out.PutCode(0xC0 + symbol - 280, 8);
}

std::string FixedDeflateEncode(const std::vector<TLzToken>& tokens) {
  BitWriter out;
  out.Put(1, 1).Put(1, 2);  // final block, fixed codes
  for (const TLzToken& t : tokens) {
    if (t.Length == 0) {
      PutFixedLiteralLength(out, t.Literal);
      continue;
    }
    PutRanged(out, kLengths, sizeof kLengths / sizeof kLengths[0], t.Length,
              257, false);
    PutRanged(out, kDistances, sizeof kDistances / sizeof kDistances[0],
              t.Distance, 0, true);
  }
  PutFixedLiteralLength(out, kEndOfBlock);
  return out.Bytes();
}

}  // namespace ziptest
