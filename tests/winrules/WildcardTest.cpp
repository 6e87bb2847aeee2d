// FindFirstFileA's DOS wildcard matching, including the cases where Wine
// matches differently.
#include <gtest/gtest.h>

#include "winrules/Wildcard.h"

namespace winrules {
namespace {

struct Case {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(Wildcard, FollowsTheDosRules) {
  const Case cases[] = {
      {"*", "anything.at.all", true},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*.txt", "A.TXT", true},
      {"*.txt", "x.txt.bak", false},
      {"*.txt", "a.b.txt", true},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"a?c.txt", "abc.txt", true},
      {"a?c.txt", "ac.txt", false},
      {"README.*", "README", true},
      {"*.t?t", "a.tt", false},
      // Where Windows and Wine part: Windows lets "*." match only names
      // without a dot and a '?' before a dot match nothing.
      {"*.", "README", true},
      {"*.", "a.txt", false},
      {"abc?.txt", "abc.txt", true},
      {"abc??", "abc", true},
      {"*", ".", true},
      {"*.*", "..", true},
      {"*.txt", ".", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name, CodePage()), c.matches)
        << c.pattern << " vs " << c.name;
  }
}

// Code page 932: 0x83 0x5C is katakana "so", 0x83 0x41 "a", 0x83 0x61 "di";
// each one character, whose second byte is no character of its own.
TEST(Wildcard, TakesDoubleByteCharactersWhole) {
  const Case cases[] = {
      {"?", "\x83\x5C", true},
      {"??", "\x83\x5C", true},
      {"?.txt", "\x83\x41.txt", true},
      {"x?y", "x\x83\x41y", true},
      {"*A*", "\x83\x41", false},
      {"*a", "\x83\x61", false},
      {"\x83\x41", "\x83\x61", false},
      {"\x83\x61*",
       "\x83\x61"
       "B",
       true},
  };
  const CodePage japanese = CodePage::ForNumber(932);
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name, japanese), c.matches)
        << c.pattern << " vs " << c.name;
  }
}

}  // namespace
}  // namespace winrules
