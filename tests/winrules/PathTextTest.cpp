// Path and text helpers: pure string rules, no backend.
#include <gtest/gtest.h>

#include <string>

#include "winrules/PathText.h"

namespace winrules {
namespace {

TEST(UpperAscii, OnlyAsciiLettersChange) {
  EXPECT_EQ(UpperAscii("setup.exe"), "SETUP.EXE");
  EXPECT_EQ(UpperAscii("c:\\Mixed Case\\x_1{z}"), "C:\\MIXED CASE\\X_1{Z}");
  // 0xE9 is e-acute in the ANSI code page; 0xFF and 0x7F are edge bytes.
  EXPECT_EQ(UpperAscii("caf\xE9\xFF\x7F"), "CAF\xE9\xFF\x7F");
  EXPECT_EQ(UpperAscii(""), "");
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
  for (const Case& c : cases) {
    EXPECT_EQ(IncludeTrailingSlash(c.path), c.included) << c.path;
    EXPECT_EQ(ExcludeTrailingSlash(c.path), c.excluded) << c.path;
  }
}

TEST(FolderAndNamePart, SplitAtLastBackslashOrColon) {
  struct Case {
    std::string path, folder, name;
  } cases[] = {
      {"C:\\A\\prog.exe", "C:\\A\\", "prog.exe"},
      {"C:prog.exe", "C:", "prog.exe"},
      {"C:\\A\\", "C:\\A\\", ""},
      {"noslash", "", "noslash"},
      {"", "", ""},
      {"\\\\server\\share", "\\\\server\\", "share"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(ExtractNamePart(c.path), c.name) << c.path;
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
    std::string name, stripped;
  } cases[] = {
      {"setup.exe", "setup"},
      {"sarnel.exe", "sarnel"},
      {"a.b.c", "a.b"},
      {"noext", "noext"},
      {"dir.x\\file", "dir.x\\file"},
      {"C:file", "C:file"},
      {"C:\\dir.x\\f.txt", "C:\\dir.x\\f"},
      {".ini", ""},
      {"trailing.", "trailing"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripExtension(c.name), c.stripped) << c.name;
  }
}

}  // namespace
}  // namespace winrules
