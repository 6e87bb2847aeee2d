// The simulated system facts: environment expansion as Windows does it,
// local-time conversion with its date checks and the time zone, text
// comparison, and the settable folders and version record.
#include <gtest/gtest.h>

#include "support/SimTestFixture.h"

namespace {

// Checks the system facts through the interface that Sys() returns, after setting them through the
// fixture's sys(). Most tests walk a table of inputs and expected results, and the failure message
// names the row. Settings last until they are changed within the test, so steps build on earlier
// ones: the zone offset set in the time test still applies to its whole table of dates, and the
// variables set at the start of the expansion test serve its later calls.
platform::System& Sys() { return platform::Sys(); }

class SimSystemTest : public sim::SimTest {};

// Names are matched without regard to case, and a reference to an unknown variable stays in the
// text as written, percent signs included.
TEST_F(SimSystemTest, ExpandsEnvironmentLikeWindows) {
  sys().SetEnvironmentVariable("PA", "1");
  sys().SetEnvironmentVariable("UserProfile", "C:\\Users\\Kim");
  struct Case {
    const char* source;
    const char* expanded;
  } cases[] = {
      {"%PA%%pa%", "11"},
      {"%USERPROFILE%\\Temp", "C:\\Users\\Kim\\Temp"},
      {"%UNDEF%", "%UNDEF%"},
      {"%UNDEF%PA%", "%UNDEF%PA%"},  // scanning resumes after the closing '%'
      {"x%PA", "x%PA"},
      {"%%", "%%"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[64];
    // The returned size counts the closing zero: "%PA%%pa%" becomes "11", so 3 is returned.
    const std::uint32_t needed =
        Sys().ExpandEnvironment(c.source, out, sizeof out);
    EXPECT_EQ(needed, std::string(c.expanded).size() + 1) << c.source;
    EXPECT_STREQ(out, c.expanded) << c.source;
  }
  // A buffer too small gets nothing but the size.
  char small[4] = "old";
  // "1abcdef" needs 7 characters and the closing zero, hence 8, against a buffer of 4; the old
  // content must survive.
  EXPECT_EQ(Sys().ExpandEnvironment("%PA%abcdef", small, sizeof small), 8u);
  EXPECT_STREQ(small, "old");
  sys().UnsetEnvironmentVariable("pa");
  char out[8];
  Sys().ExpandEnvironment("%PA%", out, sizeof out);
  EXPECT_STREQ(out, "%PA%");
}

TEST_F(SimSystemTest, LocalTimeConversionChecksDatesAndAppliesTheZone) {
  platform::SystemTime midnight2001;
  midnight2001.year = 2001;
  midnight2001.month = 1;
  midnight2001.day = 1;
  platform::FileTime utc = 0;
  ASSERT_TRUE(Sys().LocalSystemTimeToFileTime(midnight2001, &utc));
  // No offset has been set yet, so local midnight of 1 January 2001 is the clock's default value
  // itself.
  EXPECT_EQ(utc, sim::kDefaultClock);

  sys().SetUtcOffsetMinutes(60);  // local 01:00 is 00:00 UTC
  platform::SystemTime one = midnight2001;
  one.hour = 1;
  one.milliseconds = 5;
  ASSERT_TRUE(Sys().LocalSystemTimeToFileTime(one, &utc));
  // A file time counts units of 100 nanoseconds, 10000 to the millisecond, so 5 ms add 50000; the
  // hour is cancelled by the offset of 60 minutes.
  EXPECT_EQ(utc, sim::kDefaultClock + 5 * 10000);

  // 2000 is a leap year because 400 divides it, 1900 is none because only 100 does. The last row
  // is a real date, but 00:30 local less 60 minutes is 23:30 on 31 December 1600, before file
  // times begin.
  struct Case {
    int year, month, day, hour, minute, second, ms;
    bool valid;
  } cases[] = {
      {2020, 2, 29, 0, 0, 0, 0, true},
      {2021, 2, 29, 0, 0, 0, 0, false},
      {2000, 2, 29, 0, 0, 0, 0, true},
      {1900, 2, 29, 0, 0, 0, 0, false},
      {2021, 4, 31, 0, 0, 0, 0, false},
      {2021, 12, 31, 23, 59, 59, 999, true},
      {2021, 0, 1, 0, 0, 0, 0, false},
      {2021, 13, 1, 0, 0, 0, 0, false},
      {2021, 1, 0, 0, 0, 0, 0, false},
      {2021, 1, 32, 0, 0, 0, 0, false},
      {2021, 1, 1, 24, 0, 0, 0, false},
      {2021, 1, 1, 0, 60, 0, 0, false},
      {2021, 1, 1, 0, 0, 60, 0, false},
      {2021, 1, 1, 0, 0, 0, 1000, false},
      {1600, 12, 31, 0, 0, 0, 0, false},
      {1601, 1, 1, 0, 30, 0, 0,
       false},  // before 1601 once the zone is taken off
  };
  for (const Case& c : cases) {
    platform::SystemTime t;
    t.year = c.year;
    t.month = c.month;
    t.day = c.day;
    t.hour = c.hour;
    t.minute = c.minute;
    t.second = c.second;
    t.milliseconds = c.ms;
    EXPECT_EQ(Sys().LocalSystemTimeToFileTime(t, &utc), c.valid)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
        << c.minute << ":" << c.second << "." << c.ms;
  }
}

TEST_F(SimSystemTest, ComparisonIgnoresCaseAndPutsPrefixesFirst) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"C:\\Apps", "c:\\APPS", 0},
      {"C:\\Apps", "C:\\Apps\\V", -1},
      {"C:\\Apps\\", "C:\\Apps\\V", -1},
      {"abc", "ABD", -1},
      {"", "a", -1},
  };
  for (const Case& c : cases) {
    const int forward = Sys().CompareTextIgnoreCase(c.a, c.b);
    // Swapping the arguments must flip the sign, which a sort or a search relies on.
    const int backward = Sys().CompareTextIgnoreCase(c.b, c.a);
    // Reduces the result to -1, 0 or 1, so the test fixes its sign and not its size.
    EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST_F(SimSystemTest, FoldersProgramAndVersionAreSettable) {
  EXPECT_EQ(Sys().WindowsDirectory(), "C:\\WINDOWS");
  EXPECT_EQ(Sys().SystemDirectory(), "C:\\WINDOWS\\system32");
  // The test has not made this folder: the simulated machine starts with it.
  EXPECT_TRUE(files().FolderExists("C:\\WINDOWS\\system32"));
  sys().SetModuleFileName("C:\\Temp\\Pkg\\SETUP.EXE");
  sys().SetCommandLine("SETUP.EXE /REMOVE");
  EXPECT_EQ(Sys().ModuleFileName(), "C:\\Temp\\Pkg\\SETUP.EXE");
  EXPECT_EQ(Sys().CommandLine(), "SETUP.EXE /REMOVE");

  platform::VersionRecord xp;
  xp.major = 5;
  xp.minor = 1;
  xp.build = 2600;
  xp.servicePack = "Service Pack 3";
  sys().SetVersionRecord(xp);
  platform::VersionRecord read;
  ASSERT_TRUE(Sys().GetVersionRecord(&read));
  EXPECT_EQ(read.major, 5u);
  EXPECT_EQ(read.servicePack, "Service Pack 3");
  sys().SetVersionRecordFails(true);
  // The record read before was valid, so the false comes from the switch alone.
  EXPECT_FALSE(Sys().GetVersionRecord(&read));
}

}  // namespace
