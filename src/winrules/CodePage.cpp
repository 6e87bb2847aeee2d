// Walking ANSI text by character (see CodePage.h).
#include "winrules/CodePage.h"

namespace winrules {
namespace {

std::bitset<256> LeadRange(unsigned first, unsigned last) {
  std::bitset<256> bytes;
  for (unsigned b = first; b <= last; ++b) bytes.set(b);
  return bytes;
}

// The bytes of chars as a set: one test per byte of the text where a search
// of chars would cost a call.
std::bitset<256> ByteSet(std::string_view chars) {
  std::bitset<256> bytes;
  // The cast matters where char is signed: a byte such as 0x81 would otherwise become a huge index
  // and make set throw.
  for (char c : chars) bytes.set(static_cast<unsigned char>(c));
  return bytes;
}

}  // namespace

CodePage CodePage::ForNumber(std::uint32_t number) {
  switch (number) {
    case 932:
      // Code page 932 has two lead ranges; the bytes between them, 0xA0 to 0xDF, count as
      // characters of their own.
      return CodePage(number, LeadRange(0x81, 0x9F) | LeadRange(0xE0, 0xFC));
    case 936:
    case 949:
    case 950:
      return CodePage(number, LeadRange(0x81, 0xFE));
    default:
      return CodePage(number, std::bitset<256>());
  }
}

std::size_t CodePage::NextDoubleByteChar(std::string_view text,
                                         std::size_t at) const {
  // A lead byte at the end of the text or before a NUL counts as one byte, so the result never
  // passes text.size().
  if (at + 1 < text.size() && IsLeadByte(text[at]) && text[at + 1] != '\0')
    return at + 2;
  return at + 1;
}

std::size_t CodePage::FindFirstOf(std::string_view text, std::string_view chars,
                                  std::size_t from) const {
  const std::bitset<256> wanted = ByteSet(chars);
  // from must be the start of a character, since stepping from a trail byte could pair the bytes
  // wrongly.
  for (std::size_t at = from; at < text.size(); at = NextChar(text, at))
    if (wanted[static_cast<unsigned char>(text[at])]) return at;
  return std::string_view::npos;
}

std::size_t CodePage::FindLastOf(std::string_view text,
                                 std::string_view chars) const {
  const std::bitset<256> wanted = ByteSet(chars);
  if (singleByte_) {
    for (std::size_t at = text.size(); at-- > 0;)
      if (wanted[static_cast<unsigned char>(text[at])]) return at;
    return std::string_view::npos;
  }
  // Whether a byte is a trail byte depends on those before it, so this walks forward and keeps the
  // last hit.
  std::size_t found = std::string_view::npos;
  for (std::size_t at = 0; at < text.size(); at = NextChar(text, at))
    if (wanted[static_cast<unsigned char>(text[at])]) found = at;
  return found;
}

std::size_t CodePage::Find(std::string_view text, std::string_view word,
                           std::size_t from) const {
  std::size_t character = from;
  // The byte search proposes matches and character catches up with each. With 83 5C 5C in page 932
  // and a backslash as word, the hit at 1 is passed over (character goes from 0 to 2) and the hit
  // at 2 is returned.
  for (std::size_t at = text.find(word, from); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    while (character < at) character = NextChar(text, character);
    if (character == at) return at;
  }
  return std::string_view::npos;
}

bool CodePage::EndsWith(std::string_view text, char c) const {
  if (text.empty() || text.back() != c) return false;
  // The matching last byte may be a trail byte: 83 5C in page 932 gives npos here, not 1.
  return FindLastOf(text, std::string_view(&c, 1)) == text.size() - 1;
}

}  // namespace winrules
