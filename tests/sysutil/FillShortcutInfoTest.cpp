// Parsing of shortcut descriptions: string rules, on a machine that reads
// paths in Windows-1252.
#include <gtest/gtest.h>

#include <string>

#include "support/SimTestFixture.h"
#include "sysutil/Shortcuts.h"

namespace sysutil {
namespace {

using FillShortcutInfoTest = sim::SimTest;

struct Expected {
  std::string target, folder, icon, index, description, arguments;
};

void ExpectInfo(const TShortcutInfo& info, const Expected& e,
                const std::string& label) {
  EXPECT_EQ(info.Target, e.target) << label;
  EXPECT_EQ(info.WorkingFolder, e.folder) << label;
  EXPECT_EQ(info.IconFile, e.icon) << label;
  EXPECT_EQ(info.IconIndex, e.index) << label;
  EXPECT_EQ(info.Description, e.description) << label;
  EXPECT_EQ(info.Arguments, e.arguments) << label;
}

TEST_F(FillShortcutInfoTest, PlainPathGivesDefaults) {
  ExpectInfo(FillShortcutInfo("C:\\A\\prog.exe"),
             {"C:\\A\\prog.exe", "C:\\A\\", "C:\\A\\prog.exe", "0", "", ""},
             "plain");
  ExpectInfo(
      FillShortcutInfo("C:\\A\\prog.exe", "/REMOVE"),
      {"C:\\A\\prog.exe", "C:\\A\\", "C:\\A\\prog.exe", "0", "", "/REMOVE"},
      "with arguments");
}

TEST_F(FillShortcutInfoTest, StarSeparatedFields) {
  struct Case {
    std::string spec;
    Expected expected;
  } cases[] = {
      {"C:\\A\\p.exe*D:\\W\\*C:\\I.ico*3*My tool*-x",
       {"C:\\A\\p.exe", "D:\\W\\", "C:\\I.ico", "3", "My tool", "-x"}},
      // Only fields followed by '*' count; the rest keep their defaults,
      // which come from the whole text.
      {"C:\\A\\p.exe*D:\\W\\*",
       {"C:\\A\\p.exe", "D:\\W\\", "C:\\A\\p.exe*D:\\W\\*", "0", "", ""}},
      // Text after the last used '*' is the arguments.
      {"C:\\A\\p.exe*-y",
       {"C:\\A\\p.exe", "C:\\A\\", "C:\\A\\p.exe*-y", "0", "", "-y"}},
      // Beyond five fields everything left, stars included, is arguments.
      {"t*f*i*1*d*a*b", {"t", "f", "i", "1", "d", "a*b"}},
  };
  for (const Case& c : cases) {
    ExpectInfo(FillShortcutInfo(c.spec), c.expected, c.spec);
  }
}

TEST_F(FillShortcutInfoTest, ArgumentsInTextReplaceTheParameter) {
  EXPECT_EQ(FillShortcutInfo("C:\\p.exe*-z", "/REMOVE").Arguments, "-z");
  EXPECT_EQ(FillShortcutInfo("C:\\p.exe*", "/REMOVE").Arguments, "/REMOVE");
}

}  // namespace
}  // namespace sysutil
