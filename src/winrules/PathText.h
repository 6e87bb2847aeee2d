// Path and text helpers: pure string code on Windows path rules, no platform
// calls. Used by sysutil, the package reader, the ZIP engine, the setup
// program (script parsing, placement rules, folder fields), the stub
// (fields, names) and the tools.
#pragma once

#include <cstdint>
#include <string>

#include "winrules/CodePage.h"

namespace winrules {

// Upper-cases only the bytes 'a'..'z'; every other byte (accented letters of
// the ANSI code page included) stays. All case-insensitive comparisons of
// paths, extensions and command words upper-case both sides with this and
// compare bytes.
std::string UpperAscii(const std::string& text);
// The same for a name or path read by character in the code page: the second
// byte of a double-byte character keeps its case (in code page 932, 0x83
// 0x61 and 0x83 0x41 are two different katakana, not one in two cases).
std::string UpperAscii(const std::string& text, const CodePage& codePage);
char UpperAsciiChar(char c);
// UpperAscii(a) < UpperAscii(b), without making either: sorted listings
// compare with it on every step.
bool LessIgnoringAsciiCase(const std::string& a, const std::string& b);
// UpperAscii(a, codePage) < UpperAscii(b, codePage): the order of the names
// that UpperAscii keys.
bool LessIgnoringAsciiCase(const std::string& a, const std::string& b,
                           const CodePage& codePage);

// Returns the text in front of the first occurrence of separator and removes
// it, with the separator, from text; without an occurrence (or with an empty
// separator) the whole text is the token and text becomes empty. Exact,
// case-sensitive search.
std::string SplitFirstToken(std::string& text, const std::string& separator);

// The path helpers below read the path by character in the given code page:
// the second byte of a double-byte character is never a '\'.

// "" stays ""; otherwise a '\' is appended when the last character isn't one.
std::string IncludeTrailingSlash(const std::string& path,
                                 const CodePage& codePage);
// Removes one final '\' ("C:\a\\" gives "C:\a\").
std::string ExcludeTrailingSlash(const std::string& path,
                                 const CodePage& codePage);

// The path up to and including its last '\' or ':' ("" when it has neither).
std::string ExtractFolderPart(const std::string& path,
                              const CodePage& codePage);
// The path after its last '\' or ':'.
std::string ExtractNamePart(const std::string& path, const CodePage& codePage);

// Cuts the text before its first NUL byte (text a system call wrote into a
// pre-sized buffer); a text without NUL is unchanged.
void TrimAtNul(std::string& text);

// Removes leading and trailing blanks and control characters (bytes up to
// 0x20).
std::string TrimBlanks(const std::string& text);

// The name without its extension: the text from the last '.' on, provided no
// '\' or ':' follows that '.'. ".ini" gives "".
std::string StripExtension(const std::string& name, const CodePage& codePage);

// Numbers as the log and the registry want them, without the C library's
// formatted printing, which would add its whole machinery to the programs:
// decimal with leading zeros to at least width digits ("0007"), and
// hexadecimal as "0x" and eight upper-case digits ("0x80070005").
std::string DecimalPadded(std::uint32_t value, std::size_t width);
std::string HexDword(std::uint32_t value);

}  // namespace winrules
