// The dot-component rule that the ZIP engine, the package reader and the
// remover share: which components Windows reads as a folder's self or parent.
#include <gtest/gtest.h>

#include "winrules/PathComponents.h"

namespace winrules {
namespace {

TEST(PathComponents, DotsAndBlanksAloneStepToSelfOrParent) {
  const struct {
    const char* component;
    bool dot;
  } cases[] = {
      {".", true},
      {"..", true},
      {"...", true},  // two levels up on the Windows 95 family
      {"....", true},
      {".. ", true},  // trimmed to ".."
      {"..  ", true},
      {". ", true},
      {". .", true},
      {".. .", true},
      {" ..", true},  // trims to nothing
      {"", false},    // "a\\b" holds no empty component; "a\\\\b" is "a\\b"
      {" ", false},
      {"..a", false},  // plain names that start or end with dots
      {"a..", false},
      {".a", false},
      {"a.b", false},
      {"..\t", false},  // a tab is not trimmed; Windows refuses the name
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsDotComponent(c.component), c.dot) << '"' << c.component << '"';
}

TEST(PathComponents, AnyComponentOfAPathCounts) {
  const struct {
    const char* path;
    bool dot;
  } cases[] = {
      {"a\\b\\c.txt", false},
      {"..\\x", true},
      {"a/../../x", true},
      {"a\\.. \\x", true},
      {"a\\...\\x", true},
      {"a\\b\\..", true},
      {"a\\b\\. ", true},
      {".\\a", true},
      {"C:\\WINDOWS\\Temp\\x/... /Keep\\", true},
      {"..x\\a..\\b", false},
      {"a\\\\b\\", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HasDotComponent(c.path), c.dot) << c.path;
}

TEST(PathComponents, SelfComponentsAreDroppedAndTheOthersKept) {
  const CodePage japanese = CodePage::ForNumber(932);
  const struct {
    const char* path;
    const char* kept;
  } cases[] = {
      {".\\readme.txt", "readme.txt"},
      {"b\\.\\c.txt", "b\\c.txt"},
      {".\\docs\\", "docs\\"},
      {".\\", ""},
      {".", ""},
      {"a\\.", "a\\"},
      {"C:\\WINDOWS\\Temp\\.\\.\\pkg\\", "C:\\WINDOWS\\Temp\\pkg\\"},
      // Only "." itself: the others stay for HasDotComponent to refuse.
      {"a\\..\\b", "a\\..\\b"},
      {"a\\. \\b", "a\\. \\b"},
      {".a\\b.", ".a\\b."},
      // Katakana "so" ends in the byte of '\\': "<so>." is one name.
      {"\x83\x5C.\\x", "\x83\x5C.\\x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithoutSelfComponents(c.path, japanese), c.kept) << c.path;
  // Read in a single-byte code page, that second byte separates.
  EXPECT_EQ(WithoutSelfComponents("\x83\x5C.\\x", CodePage()), "\x83\\x");
}

TEST(PathComponents, TrimmingKeepsWhatWindowsKeeps) {
  EXPECT_EQ(TrimTrailingDotsAndBlanks("a.txt. "), "a.txt");
  EXPECT_EQ(TrimTrailingDotsAndBlanks("a. b"), "a. b");
  EXPECT_EQ(TrimTrailingDotsAndBlanks(".. ."), "");
  EXPECT_EQ(TrimTrailingDotsAndBlanks(""), "");
}

}  // namespace
}  // namespace winrules
