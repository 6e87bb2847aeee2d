// Member names that the extraction writes under their own name on Windows.
#include <gtest/gtest.h>

#include <string>

#include "pak/MemberNameProblem.h"

namespace pak {
namespace {

TEST(MemberNameProblem, NamesEachKindOfRefusal) {
  struct Case {
    std::string path, problem;  // "" for a name that is written as it is
  } cases[] = {
      {"a1.rt_", ""},
      {"docs\\Read Me.txt", ""},
      {"a\\b\\c.dat", ""},
      {"..\\x.dll", "would leave the install folder"},
      {"\\x.dll", "would leave the install folder"},
      {"C:x.dll", "would leave the install folder"},
      {"a\\...\\x", "would leave the install folder"},
      {std::string(255, 'n'), ""},
      {std::string(256, 'n'), "is longer than 255 characters"},
      {"aux.rt_", "is a device name"},
      {"docs\\con\\a.txt", "has a folder \"con\" that is a device name"},
      {"docs.\\a.txt", "has a folder \"docs.\" that ends in a dot"},
      {"a\\\\b", "has a folder \"\" that is empty"},
      {"a\\", "is empty"},
      {"why?.rt_", "holds '?'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MemberNameProblem(c.path, winrules::CodePage()), c.problem)
        << c.path;
}

// A Japanese package: katakana "so" (0x83 0x5C) ends in the byte of '\',
// the kanji 0x8F 0x7C in that of '|'; both are plain characters there.
TEST(MemberNameProblem, DoubleByteNamesAreReadByCharacter) {
  const winrules::CodePage japanese = winrules::CodePage::ForNumber(932);
  EXPECT_EQ(MemberNameProblem("\x83\x5C\\a\x8F\x7C.rt_", japanese), "");
  EXPECT_EQ(MemberNameProblem("\x83\x5C\\a|.rt_", japanese), "holds '|'");
}

}  // namespace
}  // namespace pak
