// The ANSI code page as path code needs it: which bytes open a two-byte
// character. In the double-byte code pages of East Asian Windows (932
// Japanese, 936 and 950 Chinese, 949 Korean) the second byte of a character
// may be 0x5C, the byte of '\', so a path is walked by character, as
// CharNextA walks it, before any byte is taken for a separator.
// Callers: the path helpers of winrules, every layer that looks for a
// character in a path, and the platform backends, which report the
// machine's code page.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

namespace winrules {

class CodePage {
 public:
  // Windows-1252: no lead bytes, every byte a character.
  CodePage() = default;
  CodePage(std::uint32_t number, const std::bitset<256>& leadBytes)
      : number_(number), leadBytes_(leadBytes), singleByte_(leadBytes.none()) {}

  // The lead bytes of Windows' double-byte ANSI code pages (932: 0x81-0x9F
  // and 0xE0-0xFC; 936, 949, 950: 0x81-0xFE); any other number is taken as
  // single-byte.
  static CodePage ForNumber(std::uint32_t number);

  std::uint32_t Number() const { return number_; }
  bool IsLeadByte(char c) const {
    return leadBytes_[static_cast<unsigned char>(c)];
  }
  bool IsSingleByte() const { return singleByte_; }

  // Where the character after the one at `at` starts: two bytes on for a
  // lead byte with a byte other than NUL after it, one otherwise (CharNextA).
  std::size_t NextChar(std::string_view text, std::size_t at) const {
    if (singleByte_) return at + 1;
    return NextDoubleByteChar(text, at);
  }

  // The first character at or after `from`, or the last character, that is
  // one of the single-byte characters in `chars`; npos when none is. A
  // second byte never matches.
  std::size_t FindFirstOf(std::string_view text, std::string_view chars,
                          std::size_t from = 0) const;
  std::size_t FindLastOf(std::string_view text, std::string_view chars) const;
  // The first character at or after `from` where word starts, or npos: a
  // match that would start on a second byte does not count.
  std::size_t Find(std::string_view text, std::string_view word,
                   std::size_t from = 0) const;
  // True when the text's last character is c.
  bool EndsWith(std::string_view text, char c) const;

 private:
  std::size_t NextDoubleByteChar(std::string_view text, std::size_t at) const;

  std::uint32_t number_ = 1252;
  std::bitset<256> leadBytes_;
  // Every byte a character: the walks become plain byte searches.
  bool singleByte_ = true;
};

}  // namespace winrules
