// The switches of a scripted run as both programs read them, and the
// parameter text the stub passes on to the setup program.
#include <gtest/gtest.h>

#include "sysutil/CommandLine.h"
#include "sysutil/DeploySwitches.h"

namespace sysutil {
namespace {

TDeploySwitches Read(const std::string& line) {
  return ReadDeploySwitches(SplitCommandArguments("setup.exe " + line));
}

TEST(DeploySwitches, LinesWithoutThemKeepTheirOwnRules) {
  for (const char* line : {"", "/REMOVE", "/remove", "SIZE", "/bogus",
                           "123 RD C:\\x\\", "/quietly"}) {
    const TDeploySwitches switches = Read(line);
    EXPECT_FALSE(switches.any) << line;
    EXPECT_FALSE(switches.remove) << line;
    EXPECT_TRUE(switches.invalid.empty()) << line;
  }
}

TEST(DeploySwitches, EverySwitchInEitherFormAndCase) {
  const TDeploySwitches all = Read(
      "-QUIET /Passive /dir=\"C:\\Program Files\\V\" \"/startmenu=My Apps\" "
      "/DesktopShortcut=YES /log=C:\\l.txt /? /remove");
  EXPECT_TRUE(all.any);
  EXPECT_TRUE(all.quiet);
  EXPECT_TRUE(all.passive);
  EXPECT_TRUE(all.help);
  EXPECT_TRUE(all.remove);
  EXPECT_EQ(all.folder, "C:\\Program Files\\V");
  EXPECT_EQ(all.startMenu, "My Apps");
  EXPECT_EQ(all.desktopShortcut, true);
  EXPECT_EQ(all.logFile, "C:\\l.txt");
  EXPECT_TRUE(all.invalid.empty());
  EXPECT_TRUE(all.Unattended());

  const TDeploySwitches none = Read("/log=x.log");
  EXPECT_TRUE(none.any);
  EXPECT_FALSE(none.Unattended());
  EXPECT_FALSE(none.folder.has_value());
  EXPECT_FALSE(none.desktopShortcut.has_value());
  // An empty start-menu folder is one: the program shortcut goes straight
  // into the programs menu.
  EXPECT_EQ(Read("/quiet /startmenu=").startMenu, "");
  EXPECT_EQ(Read("/quiet /desktopshortcut=no").desktopShortcut, false);
}

// Among the switches, anything else is refused, and the first such argument
// named: the run then ends with its exit code for a wrong command line.
TEST(DeploySwitches, WhatTheyRefuse) {
  const struct {
    const char* line;
    const char* invalid;
  } cases[] = {
      {"/quiet /bogus", "/bogus"},
      {"/quiet extra", "extra"},
      {"SIZE /quiet", "SIZE"},
      {"/quiet /dir=", "/dir="},
      {"/quiet /log=", "/log="},
      {"/quiet /desktopshortcut=maybe", "/desktopshortcut=maybe"},
      {"/quiet /quiet=yes", "/quiet=yes"},
      {"/passive /x /y", "/x"},
      {"-log", "-log"},  // the log switch, without its file
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(c.line).invalid, c.invalid) << c.line;
}

TEST(DeploySwitches, JoinedArgumentsSplitBackIntoThemselves) {
  const std::vector<std::string> arguments = {
      "/quiet", "/dir=C:\\Program Files\\V\\", "", "/log=C:\\a b\\l.log"};
  const std::string text = JoinArguments(arguments);
  EXPECT_EQ(text,
            "/quiet \"/dir=C:\\Program Files\\V\\\" \"\" \"/log=C:\\a "
            "b\\l.log\"");
  EXPECT_EQ(SplitCommandArguments("x " + text), arguments);
}

}  // namespace
}  // namespace sysutil
