// The simulated file system's path rules: how a path resolves against the
// current directory and which names are refused.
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
      {"..\\..\\..\\..\\x", "C:\\x",
       platform::kErrSuccess},  // ".." stops at the root
      {".\\x\\.\\y", "C:\\Work\\Sub\\x\\y", platform::kErrSuccess},
      {"C:rel", "C:\\Work\\Sub\\rel",
       platform::kErrSuccess},                      // C:'s current directory
      {"D:rel", "D:\\rel", platform::kErrSuccess},  // another drive: its root
      {"\\top", "C:\\top", platform::kErrSuccess},
      {"C:\\a.txt. ", "C:\\a.txt",
       platform::kErrSuccess},  // trailing dots and blanks go
      {"C:", "C:\\Work\\Sub", platform::kErrSuccess},
      {"", "", platform::kErrPathNotFound},
      {"\\\\server\\share\\x", "", sim::kErrBadNetPath},
      {"C:\\a<b\\c", "", platform::kErrInvalidName},
      {"C:\\a\\b|c", "", platform::kErrInvalidName},
      {"C:\\a\\b*", "",
       platform::kErrInvalidName},               // wildcards only in patterns
      {"1:\\x", "", platform::kErrInvalidName},  // no drive letter
      {"C:\\" + std::string(257, 'x'), "",
       platform::kErrFilenameTooLong},  // 260 characters
  };
  for (const Case& c : cases) {
    SplitPath split;
    EXPECT_EQ(sim::SplitWindowsPath(c.path, current, false, &split), c.error)
        << c.path;
    if (c.error == platform::kErrSuccess) {
      EXPECT_EQ(sim::JoinPath(split.parts), c.joined) << c.path;
    }
  }

  SplitPath split;
  EXPECT_EQ(sim::SplitWindowsPath("C:\\" + std::string(256, 'x'), current,
                                  false, &split),
            platform::kErrSuccess);  // 259 characters still fit
  EXPECT_EQ(sim::SplitWindowsPath("C:\\d\\*.", current, true, &split),
            platform::kErrSuccess);
  EXPECT_EQ(split.parts.back(), "*.");  // a pattern keeps its dot
  ASSERT_EQ(sim::SplitWindowsPath("C:\\d\\", current, false, &split),
            platform::kErrSuccess);
  EXPECT_TRUE(split.trailingSlash);
}

}  // namespace
