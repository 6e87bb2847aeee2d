// The stub's argument splitting and its choice of mode by the first word.
#include <gtest/gtest.h>

#include "stub/CommandArguments.h"
#include "stub/CommandWords.h"

namespace {

using stub::SplitCommandArguments;
using Args = std::vector<std::string>;

TEST(SplitCommandArguments, CutsLikeTheStubsRunTime) {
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

TEST(ChooseStubMode, TestsTheWordsInOrderWithTheirOwnComparisons) {
  using stub::TStubMode;
  const struct {
    const char* word;
    TStubMode mode;
  } cases[] = {
      {"SIZE", TStubMode::kShowSize},
      {"size", TStubMode::kDefault},
      {"Size", TStubMode::kDefault},
      {"VREMOVE", TStubMode::kNothing},
      {"Vremove", TStubMode::kNothing},
      {"vremove", TStubMode::kNothing},
      {"REMOVE", TStubMode::kRemove},
      {"remove", TStubMode::kRemove},
      {"REMOVE2", TStubMode::kDefault},
      {"123", TStubMode::kExtractToFolder},
      {"0123", TStubMode::kDefault},
      {"", TStubMode::kDefault},
      {"/S", TStubMode::kDefault},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stub::ChooseStubMode(c.word), c.mode) << c.word;
  }
}

}  // namespace
