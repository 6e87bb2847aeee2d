// Names Windows can create: pure rules on one path component.
#include <gtest/gtest.h>

#include <string>

#include "sysutil/WindowsNames.h"

namespace sysutil {
namespace {

TEST(WindowsNameProblem, AcceptsNamesWindowsCreates) {
  const std::string names[] = {
      "a1.rt_", "A Sample.veltan_", ".hidden", "x.rt_.bak", "CONSOLE.txt",
      "COM10",  "LPT0",             "nul_file", "caf\xE9.txt", "a..b",
      std::string(255, 'n')};
  for (const std::string& name : names)
    EXPECT_EQ(WindowsNameProblem(name), "") << name;
}

TEST(WindowsNameProblem, RefusesWhatWindowsCannotCreate) {
  struct Case {
    std::string name, problemStart;
  } cases[] = {
      {"", "is empty"},
      {std::string(256, 'n'), "is longer than 255"},
      {"tab\there", "holds a control"},
      {std::string("nul\0byte", 8), "holds a control"},
      {"what?.rt_", "holds the character '?'"},
      {"a*b", "holds the character '*'"},
      {"a<b", "holds the character '<'"},
      {"a>b", "holds the character '>'"},
      {"a|b", "holds the character '|'"},
      {"say \"hi\"", "holds the character '\"'"},
      {"a:b", "holds the character ':'"},
      {"a/b", "holds the character '/'"},
      {"a\\b", "holds the character '\\'"},
      {"trailing.", "ends in a dot or a blank"},
      {"trailing ", "ends in a dot or a blank"},
      {"..", "ends in a dot or a blank"},
      {"CON", "is a device name"},
      {"con.rt_", "is a device name"},
      {"Nul .txt", "is a device name"},
      {"aux.a.b", "is a device name"},
      {"PRN", "is a device name"},
      {"COM1", "is a device name"},
      {"lpt9.ex_", "is a device name"},
  };
  for (const Case& c : cases) {
    const std::string problem = WindowsNameProblem(c.name);
    EXPECT_EQ(problem.rfind(c.problemStart, 0), 0u)
        << '"' << c.name << "\": " << problem;
  }
}

}  // namespace
}  // namespace sysutil
