// The simulated file system's path rules: how a path resolves against the
// current directory and which names are refused.
#include <gtest/gtest.h>

#include "platform/sim/SimPath.h"

namespace {

using platform::WinError;
using sim::SplitPath;

const winrules::CodePage kWestern;  // 1252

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
    EXPECT_EQ(sim::SplitWindowsPath(c.path, current, false, kWestern, &split),
              c.error)
        << c.path;
    if (c.error == platform::kErrSuccess) {
      EXPECT_EQ(sim::JoinPath(split.parts), c.joined) << c.path;
    }
  }

  SplitPath split;
  EXPECT_EQ(sim::SplitWindowsPath("C:\\" + std::string(256, 'x'), current,
                                  false, kWestern, &split),
            platform::kErrSuccess);  // 259 characters still fit
  EXPECT_EQ(sim::SplitWindowsPath("C:\\d\\*.", current, true, kWestern, &split),
            platform::kErrSuccess);
  EXPECT_EQ(split.parts.back(), "*.");  // a pattern keeps its dot
  ASSERT_EQ(sim::SplitWindowsPath("C:\\d\\", current, false, kWestern, &split),
            platform::kErrSuccess);
  EXPECT_TRUE(split.trailingSlash);
}

// Katakana "so" (0x83 0x5C) and "po" (0x83 0x7C) in code page 932: their
// second bytes are those of '\' and '|', which 1252 reads as characters.
TEST(SimPath, ReadsDoubleByteNamesByCharacter) {
  const winrules::CodePage japanese = winrules::CodePage::ForNumber(932);
  const std::vector<std::string> current = {"C:"};
  struct Case {
    const winrules::CodePage& codePage;
    std::string path;
    std::vector<std::string> parts;  // empty when an error is expected
    bool trailingSlash;
  } cases[] = {
      {japanese, "C:\\\x83\x5C\\f.txt", {"C:", "\x83\x5C", "f.txt"}, false},
      {japanese, "C:\\\x83\x5C", {"C:", "\x83\x5C"}, false},
      {japanese, "C:\\\x83\x5C\\", {"C:", "\x83\x5C"}, true},
      {japanese, "C:\\a\x83\x7C", {"C:", "a\x83\x7C"}, false},
      {kWestern, "C:\\\x83\x5C", {"C:", "\x83"}, true},
      {kWestern, "C:\\a\x83\x7C", {}, false},
  };
  for (const Case& c : cases) {
    SplitPath split;
    EXPECT_EQ(
        sim::SplitWindowsPath(c.path, current, false, c.codePage, &split),
        c.parts.empty() ? platform::kErrInvalidName : platform::kErrSuccess)
        << c.path;
    if (c.parts.empty()) continue;
    EXPECT_EQ(split.parts, c.parts) << c.path;
    EXPECT_EQ(split.trailingSlash, c.trailingSlash) << c.path;
  }
}

}  // namespace
