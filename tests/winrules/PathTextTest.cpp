// Path and text helpers: pure string rules, no backend.
#include <gtest/gtest.h>

#include <string>

#include "winrules/PathText.h"

namespace winrules {
namespace {

const CodePage kWestern;  // 1252
const CodePage kJapanese = CodePage::ForNumber(932);
// Katakana "so" in code page 932: its second byte is the byte of '\'.
const std::string kSo = "\x83\x5C";

TEST(UpperAscii, OnlyAsciiLettersChange) {
  EXPECT_EQ(UpperAscii("setup.exe"), "SETUP.EXE");
  EXPECT_EQ(UpperAscii("c:\\Mixed Case\\x_1{z}"), "C:\\MIXED CASE\\X_1{Z}");
  // 0xE9 is e-acute in the ANSI code page; 0xFF and 0x7F are edge bytes.
  EXPECT_EQ(UpperAscii("caf\xE9\xFF\x7F"), "CAF\xE9\xFF\x7F");
  EXPECT_EQ(UpperAscii(""), "");
}

// In code page 932 a letter after a lead byte is the second byte of a
// katakana (0x83 0x61 "di", 0x83 0x41 "a"), which has no case.
TEST(UpperAscii, LeavesSecondBytesInADoubleByteCodePage) {
  const CodePage japanese = CodePage::ForNumber(932);
  struct Case {
    std::string text, upper;
  } cases[] = {
      {"\x83\x61", "\x83\x61"},
      {"a\x83\x61"
       "b",
       "A\x83\x61"
       "B"},
      {"c:\\" + kSo + "\\x", "C:\\" + kSo + "\\X"},
      {"z\x83", "Z\x83"},  // a lead byte at the end stands alone
  };
  for (const Case& c : cases) EXPECT_EQ(UpperAscii(c.text, japanese), c.upper);
  EXPECT_EQ(UpperAscii("\x83\x61", CodePage()), "\x83\x41");
}

// The order of UpperAscii(a) < UpperAscii(b) as bytes: '_' (0x5F) sorts
// after every letter, 0xE9 after 'Z', a prefix first.
TEST(LessIgnoringAsciiCase, OrdersAsTheUpperCasedTexts) {
  const char* const texts[] = {"",   "a", "B",       "ab", "AB_",
                               "a_", "_", "caf\xE9", "z"};
  for (const std::string a : texts)
    for (const std::string b : texts)
      EXPECT_EQ(LessIgnoringAsciiCase(a, b), UpperAscii(a) < UpperAscii(b))
          << a << " < " << b;
  EXPECT_FALSE(LessIgnoringAsciiCase("Setup", "SETUP"));
  EXPECT_TRUE(LessIgnoringAsciiCase("zz", "\xE9"));
}

// In code page 932 a second byte keeps its case, as in the names' keys:
// 0x83 0x61 and 0x83 0x41 are two characters, ordered by their bytes.
TEST(LessIgnoringAsciiCase, LeavesSecondBytesAloneInDoubleByteCodePages) {
  const CodePage japanese = CodePage::ForNumber(932);
  const char* const texts[] = {"",
                               "a",
                               "B",
                               "\x83\x41",
                               "\x83\x61x",
                               "\x83\x61X",
                               "\x83\x5C"
                               "a"};
  for (const std::string a : texts)
    for (const std::string b : texts) {
      EXPECT_EQ(LessIgnoringAsciiCase(a, b, japanese),
                UpperAscii(a, japanese) < UpperAscii(b, japanese))
          << a << " < " << b;
      EXPECT_EQ(LessIgnoringAsciiCase(a, b, CodePage()),
                LessIgnoringAsciiCase(a, b));
    }
  EXPECT_TRUE(LessIgnoringAsciiCase("\x83\x41", "\x83\x61", japanese));
  EXPECT_FALSE(LessIgnoringAsciiCase("\x83\x41", "\x83\x61", CodePage()));
}

TEST(SplitFirstToken, CutsAtFirstSeparator) {
  struct Case {
    std::string text, separator, token, rest;
  } cases[] = {
      {"a,b,c", ",", "a", "b,c"},
      {"x::y::z", "::", "x", "y::z"},
      {"no separator", ",", "no separator", ""},
      {"", ",", "", ""},
      {",lead", ",", "", "lead"},
      {"trail,", ",", "trail", ""},
      {"a,b", "", "a,b", ""},      // an empty separator never occurs
      {"aXbxc", "x", "aXb", "c"},  // exact, case-sensitive
      {"ab:", "::", "ab:", ""},    // a partial separator doesn't count
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(SplitFirstToken(text, c.separator), c.token) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(SplitFirstToken, ScriptLineKeepsFurtherSeparatorsInLastField) {
  std::string line = "HKLM,\\KEY,name,a,b";
  EXPECT_EQ(SplitFirstToken(line, ","), "HKLM");
  EXPECT_EQ(SplitFirstToken(line, ","), "\\KEY");
  EXPECT_EQ(SplitFirstToken(line, ","), "name");
  EXPECT_EQ(line, "a,b");
}

TEST(TrailingSlash, IncludeAndExclude) {
  struct Case {
    std::string path, included, excluded;
  } cases[] = {
      {"", "", ""},
      {"C:", "C:\\", "C:"},
      {"C:\\", "C:\\", "C:"},
      {"\\", "\\", ""},
      {"C:\\a", "C:\\a\\", "C:\\a"},
      {"C:\\a\\\\", "C:\\a\\\\", "C:\\a\\"},  // only one is removed
      {"rel", "rel\\", "rel"},
  };
  for (const CodePage& codePage : {kWestern, kJapanese}) {
    for (const Case& c : cases) {
      EXPECT_EQ(IncludeTrailingSlash(c.path, codePage), c.included) << c.path;
      EXPECT_EQ(ExcludeTrailingSlash(c.path, codePage), c.excluded) << c.path;
    }
  }
}

// A folder whose name ends in "so": in 932 its last character is "so", not
// a '\'; in 1252 the same bytes are two characters, the last a '\'.
TEST(TrailingSlash, ReadsDoubleByteCharactersWhole) {
  struct Case {
    const CodePage& codePage;
    std::string path, included, excluded;
  } cases[] = {
      {kJapanese, "C:\\" + kSo, "C:\\" + kSo + "\\", "C:\\" + kSo},
      {kJapanese, "C:\\" + kSo + "\\", "C:\\" + kSo + "\\", "C:\\" + kSo},
      {kJapanese, kSo + kSo, kSo + kSo + "\\", kSo + kSo},
      // A lead byte at the end has no second byte: it is a character.
      {kJapanese, "C:\\a\x83", "C:\\a\x83\\", "C:\\a\x83"},
      {kJapanese, "C:\\\x83\\\\", "C:\\\x83\\\\", "C:\\\x83\\"},
      {kWestern, "C:\\" + kSo, "C:\\" + kSo, "C:\\\x83"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IncludeTrailingSlash(c.path, c.codePage), c.included) << c.path;
    EXPECT_EQ(ExcludeTrailingSlash(c.path, c.codePage), c.excluded) << c.path;
  }
}

TEST(FolderAndNamePart, SplitAtLastBackslashOrColon) {
  struct Case {
    const CodePage& codePage;
    std::string path, folder, name;
  } cases[] = {
      {kWestern, "C:\\A\\prog.exe", "C:\\A\\", "prog.exe"},
      {kWestern, "C:prog.exe", "C:", "prog.exe"},
      {kWestern, "C:\\A\\", "C:\\A\\", ""},
      {kWestern, "noslash", "", "noslash"},
      {kWestern, "", "", ""},
      {kWestern, "\\\\server\\share", "\\\\server\\", "share"},
      {kJapanese, "C:\\A\\prog.exe", "C:\\A\\", "prog.exe"},
      {kJapanese, "C:\\" + kSo, "C:\\", kSo},
      {kJapanese, "C:\\a" + kSo + "b", "C:\\", "a" + kSo + "b"},
      {kJapanese, "C:\\" + kSo + "\\f.txt", "C:\\" + kSo + "\\", "f.txt"},
      {kJapanese, kSo + ":x", kSo + ":", "x"},
      {kWestern, "C:\\a" + kSo + "b", "C:\\a\x83\\", "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFolderPart(c.path, c.codePage), c.folder) << c.path;
    EXPECT_EQ(ExtractNamePart(c.path, c.codePage), c.name) << c.path;
  }
}

TEST(TrimAtNul, EndsBeforeFirstNul) {
  struct Case {
    std::string text, trimmed;
  } cases[] = {
      {std::string("C:\\WINDOWS\0\0junk", 16), "C:\\WINDOWS"},
      {std::string("\0abc", 4), ""},
      {"no nul", "no nul"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TrimAtNul(text);
    EXPECT_EQ(text, c.trimmed);
  }
}

TEST(TrimBlanks, RemovesBlanksAndControlsAtBothEnds) {
  EXPECT_EQ(TrimBlanks(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimBlanks("\r\n\r\n"), "");
  EXPECT_EQ(TrimBlanks("x"), "x");
  EXPECT_EQ(TrimBlanks("\xE9 "), "\xE9");  // high bytes are not blanks
}

TEST(StripExtension, RemovesLastExtensionOfTheNamePart) {
  struct Case {
    const CodePage& codePage;
    std::string name, stripped;
  } cases[] = {
      {kWestern, "setup.exe", "setup"},
      {kWestern, "sarnel.exe", "sarnel"},
      {kWestern, "a.b.c", "a.b"},
      {kWestern, "noext", "noext"},
      {kWestern, "dir.x\\file", "dir.x\\file"},
      {kWestern, "C:file", "C:file"},
      {kWestern, "C:\\dir.x\\f.txt", "C:\\dir.x\\f"},
      {kWestern, ".ini", ""},
      {kWestern, "trailing.", "trailing"},
      {kWestern, "", ""},
      // "so" in the extension is no folder delimiter in 932.
      {kJapanese, "a.b" + kSo, "a"},
      {kJapanese, "dir.x\\" + kSo + ".txt", "dir.x\\" + kSo},
      {kWestern, "a.b" + kSo, "a.b" + kSo},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripExtension(c.name, c.codePage), c.stripped) << c.name;
  }
}

TEST(NumberTexts, PaddedDecimalAndHexadecimal) {
  EXPECT_EQ(DecimalPadded(7, 2), "07");
  EXPECT_EQ(DecimalPadded(2026, 4), "2026");
  EXPECT_EQ(DecimalPadded(123, 2), "123");
  EXPECT_EQ(DecimalPadded(0, 0), "0");
  EXPECT_EQ(HexDword(0x80070005u), "0x80070005");
  EXPECT_EQ(HexDword(0xABCu), "0x00000ABC");
}

}  // namespace
}  // namespace winrules
