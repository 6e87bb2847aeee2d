// The version code table and its process-wide cache.
#include <gtest/gtest.h>

#include <string>

#include "support/SimTestFixture.h"
#include "sysutil/WindowsVersion.h"

namespace sysutil {
namespace {

platform::VersionRecord Record(std::uint32_t platformId, std::uint32_t major,
                               std::uint32_t minor, std::uint32_t build,
                               const std::string& servicePack = "") {
  platform::VersionRecord record;
  record.platformId = platformId;
  record.major = major;
  record.minor = minor;
  record.build = build;
  record.servicePack = servicePack;
  return record;
}

TEST(VersionCodeFromRecord, NtFamily) {
  struct Case {
    std::uint32_t major, minor;
    int code;
  } cases[] = {
      {3, 51, 6},  {4, 0, 6},   {5, 0, 7},  {5, 1, 8},  {5, 2, 9},
      {5, 3, 8},   {6, 0, 10},  {6, 1, 11}, {6, 2, 10}, {6, 3, 10},
      {10, 0, 10}, {10, 1, 11},  // any later release with minor 1 reads as 11
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionCodeFromRecord(Record(2, c.major, c.minor, 0)), c.code)
        << c.major << "." << c.minor;
  }
}

TEST(VersionCodeFromRecord, Windows95Family) {
  // The build's high word carries major.minor on this family: 0x040A0000 is
  // 4.10, and only the low word is the build number.
  struct Case {
    std::uint32_t platformId, minor, build;
    std::string servicePack;
    int code;
  } cases[] = {
      {1, 0, 950, "", 0},
      {1, 0, 0x04000000u | 1111, "", 1},
      {1, 0, 0x04000000u | 1111, " C ", 2},  // "C" wins over build 1111
      {1, 0, 950, "C", 2},
      {1, 0, 950, "B", 0},
      {1, 10, 0x040A0000u | 1998, "", 3},
      {1, 10, 0x040A0000u | 2222, " A ", 4},
      {1, 89, 2222, "", 4},
      {1, 90, 0x045A0000u | 3000, "", 5},
      {0, 0, 0, "", 0},  // Win32s is "not NT" as well
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionCodeFromRecord(
                  Record(c.platformId, 4, c.minor, c.build, c.servicePack)),
              c.code)
        << c.minor << " " << c.build << " '" << c.servicePack << "'";
  }
}

class WindowsVersionCache : public sim::SimTest {};

TEST_F(WindowsVersionCache, SecondCallKeepsFirstCode) {
  sys().SetVersionRecord(Record(2, 5, 1, 2600));
  EXPECT_EQ(GetWindowsVersionCode(), 8);
  sys().SetVersionRecord(Record(2, 6, 1, 7601));
  EXPECT_EQ(GetWindowsVersionCode(), 8);
  sys().SetVersionRecordFails(true);
  EXPECT_EQ(GetWindowsVersionCode(), 8);
}

TEST_F(WindowsVersionCache, FailedReadGivesZeroAndIsRetried) {
  sys().SetVersionRecordFails(true);
  EXPECT_EQ(GetWindowsVersionCode(), 0);
  sys().SetVersionRecordFails(false);
  sys().SetVersionRecord(Record(2, 6, 0, 6002));
  EXPECT_EQ(GetWindowsVersionCode(), 10);
}

}  // namespace
}  // namespace sysutil
