// The stub's choice of mode by its first argument.
#include <gtest/gtest.h>

#include "stub/CommandWords.h"

namespace {

// SIZE matches in capitals only, while VREMOVE and REMOVE ignore case. A word has to match whole,
// so REMOVE2 and 0123 fall to the default mode.
TEST(ChooseStubMode, TestsTheWordsInOrderWithTheirOwnComparisons) {
  using stub::TStubMode;
  const struct {
    const char* word;
    TStubMode mode;
  } cases[] = {
      {"SIZE", TStubMode::kShowSize},   {"size", TStubMode::kDefault},
      {"Size", TStubMode::kDefault},    {"VREMOVE", TStubMode::kNothing},
      {"Vremove", TStubMode::kNothing}, {"vremove", TStubMode::kNothing},
      {"REMOVE", TStubMode::kRemove},   {"remove", TStubMode::kRemove},
      {"REMOVE2", TStubMode::kDefault}, {"123", TStubMode::kExtractToFolder},
      {"0123", TStubMode::kDefault},    {"", TStubMode::kDefault},
      {"/S", TStubMode::kDefault},
  };
  for (const auto& c : cases) {
    // The word is printed on failure, since every row is checked by this one line.
    EXPECT_EQ(stub::ChooseStubMode(c.word), c.mode) << c.word;
  }
}

}  // namespace
