// Path and text helpers; see PathText.h.
#include "winrules/PathText.h"

#include <algorithm>

namespace winrules {
namespace {
constexpr char kFolderDelimiters[] = "\\:";
}  // namespace

std::string UpperAscii(const std::string& text) {
  return UpperAscii(text, CodePage());
}

std::string UpperAscii(const std::string& text, const CodePage& codePage) {
  std::string result = text;
  for (std::size_t at = 0; at < result.size();
       at = codePage.NextChar(result, at))
    result[at] = UpperAsciiChar(result[at]);
  return result;
}

char UpperAsciiChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool LessIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(UpperAsciiChar(x)) <
               static_cast<unsigned char>(UpperAsciiChar(y));
      });
}

bool LessIgnoringAsciiCase(const std::string& a, const std::string& b,
                           const CodePage& codePage) {
  if (codePage.IsSingleByte()) return LessIgnoringAsciiCase(a, b);
  return UpperAscii(a, codePage) < UpperAscii(b, codePage);
}

std::string SplitFirstToken(std::string& text, const std::string& separator) {
  const std::size_t at =
      separator.empty() ? std::string::npos : text.find(separator);
  if (at == std::string::npos) {
    std::string token;
    token.swap(text);
    return token;
  }
  std::string token = text.substr(0, at);
  text.erase(0, at + separator.size());
  return token;
}

std::string IncludeTrailingSlash(const std::string& path,
                                 const CodePage& codePage) {
  if (path.empty() || codePage.EndsWith(path, '\\')) return path;
  return path + '\\';
}

std::string ExcludeTrailingSlash(const std::string& path,
                                 const CodePage& codePage) {
  if (!codePage.EndsWith(path, '\\')) return path;
  return path.substr(0, path.size() - 1);
}

std::string ExtractFolderPart(const std::string& path,
                              const CodePage& codePage) {
  const std::size_t at = codePage.FindLastOf(path, kFolderDelimiters);
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string ExtractNamePart(const std::string& path, const CodePage& codePage) {
  const std::size_t at = codePage.FindLastOf(path, kFolderDelimiters);
  return at == std::string::npos ? path : path.substr(at + 1);
}

void TrimAtNul(std::string& text) {
  const std::size_t at = text.find('\0');
  if (at != std::string::npos) text.resize(at);
}

std::string TrimBlanks(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
    ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
    --last;
  return text.substr(first, last - first);
}

std::string StripExtension(const std::string& name, const CodePage& codePage) {
  const std::size_t dot = codePage.FindLastOf(name, ".");
  if (dot == std::string::npos ||
      codePage.FindFirstOf(name, kFolderDelimiters, dot) != std::string::npos)
    return name;
  return name.substr(0, dot);
}

std::string DecimalPadded(std::uint32_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string HexDword(std::uint32_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 15];
  return text;
}

}  // namespace winrules
