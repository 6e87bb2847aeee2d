// The simulated file system's path rules: how a path resolves against the
// current directory, which names are refused, and FindFirstFile's DOS
// wildcard matching (including the cases where Wine matches differently).
#include <gtest/gtest.h>

#include "platform/sim/SimPath.h"

namespace {

using platform::WinError;
using sim::SplitPath;

TEST(SimPath, ResolvesAgainstTheCurrentDirectory) {
  const std::vector<std::string> current = {"C:", "Work", "Sub"};
  struct Case {
    std::string path;
    std::string joined;  // "" when an error is expected
    WinError error;
  } cases[] = {
      {"C:\\a\\b", "C:\\a\\b", platform::kErrSuccess},
      {"c:/a//b/", "C:\\a\\b", platform::kErrSuccess},
      {"name.txt", "C:\\Work\\Sub\\name.txt", platform::kErrSuccess},
      {"..\\x", "C:\\Work\\x", platform::kErrSuccess},
      {"..\\..\\..\\..\\x", "C:\\x", platform::kErrSuccess},  // ".." stops at the root
      {".\\x\\.\\y", "C:\\Work\\Sub\\x\\y", platform::kErrSuccess},
      {"C:rel", "C:\\Work\\Sub\\rel", platform::kErrSuccess},  // C:'s current directory
      {"D:rel", "D:\\rel", platform::kErrSuccess},             // another drive: its root
      {"\\top", "C:\\top", platform::kErrSuccess},
      {"C:\\a.txt. ", "C:\\a.txt", platform::kErrSuccess},    // trailing dots and blanks go
      {"C:", "C:\\Work\\Sub", platform::kErrSuccess},
      {"", "", platform::kErrPathNotFound},
      {"\\\\server\\share\\x", "", sim::kErrBadNetPath},
      {"C:\\a<b\\c", "", platform::kErrInvalidName},
      {"C:\\a\\b|c", "", platform::kErrInvalidName},
      {"C:\\a\\b*", "", platform::kErrInvalidName},  // wildcards only in patterns
      {"C:\\" + std::string(257, 'x'), "", platform::kErrFilenameTooLong},  // 260 characters
  };
  for (const Case& c : cases) {
    SplitPath split;
    EXPECT_EQ(sim::SplitWindowsPath(c.path, current, false, &split), c.error) << c.path;
    if (c.error == platform::kErrSuccess) {
      EXPECT_EQ(sim::JoinPath(split.parts), c.joined) << c.path;
    }
  }

  SplitPath split;
  EXPECT_EQ(sim::SplitWindowsPath("C:\\" + std::string(256, 'x'), current, false, &split),
            platform::kErrSuccess);  // 259 characters still fit
  EXPECT_EQ(sim::SplitWindowsPath("C:\\d\\*.", current, true, &split), platform::kErrSuccess);
  EXPECT_EQ(split.parts.back(), "*.");  // a pattern keeps its dot
  ASSERT_EQ(sim::SplitWindowsPath("C:\\d\\", current, false, &split), platform::kErrSuccess);
  EXPECT_TRUE(split.trailingSlash);
}

TEST(SimPath, WildcardsFollowTheDosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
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
    EXPECT_EQ(sim::MatchesWildcard(c.pattern, c.name), c.matches)
        << c.pattern << " vs " << c.name;
  }
}

}  // namespace
