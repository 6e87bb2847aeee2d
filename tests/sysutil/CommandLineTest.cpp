// Command-line splitting shared by both programs.
#include <gtest/gtest.h>

#include "sysutil/CommandLine.h"

namespace {

using sysutil::SplitCommandArguments;
using Args = std::vector<std::string>;

TEST(SplitCommandArguments, CutsLikeTheProgramsRunTime) {
  const struct {
    const char* line;
    Args expected;
  } cases[] = {
      {"sarnel.exe", {}},
      {"", {}},
      {"\"C:\\Program Files\\sarnel.exe\" SIZE", {"SIZE"}},
      // Quotes join blanks and are dropped; a backslash escapes nothing.
      {"\"C:\\Temp\\sarnel_r.exe\" REMOVE \"C:\\Temp\\Setup\\\"",
       {"REMOVE", "C:\\Temp\\Setup\\"}},
      {"x REMOVE \"C:\\My Files\\Pkg\\\"", {"REMOVE", "C:\\My Files\\Pkg\\"}},
      // Runs of blanks and control characters separate; a quote may open
      // inside a token.
      {"x  123\t RD\r\nD:\\Data\\", {"123", "RD", "D:\\Data\\"}},
      {"x a\"b c\"d", {"ab cd"}},
      {"x \"unclosed  tail", {"unclosed  tail"}},
      {"\"C:\\a b\\x.exe\"VREMOVE", {}},
      {"x \"\" y", {"", "y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommandArguments(c.line), c.expected) << c.line;
  }
}

}  // namespace
