// What a run learns of its session from the system service, shared by every
// backend that runs the programs: the named mutex that keeps a second
// install or removal out, the local time a log is named after, and the
// system's texts for error codes. Run natively on the sim and under Wine on
// the Win32 backend.
#include <string>

#include "ContractTest.h"

namespace {

platform::System& Sys() { return platform::Sys(); }

using SessionContract = ContractTest;

// A second acquisition fails while the first is held, in this process as in
// another; once released, the name is free again.
TEST_F(SessionContract, NamedMutexIsHeldUntilReleased) {
  const std::string name = "Local\\Veltane contract test mutex";
  EXPECT_FALSE(Sys().NamedMutexExists(name));
  platform::MutexHandle held = 0;
  ASSERT_EQ(Sys().AcquireNamedMutex(name, &held), platform::kErrSuccess);
  EXPECT_TRUE(Sys().NamedMutexExists(name));
  platform::MutexHandle second = 0;
  EXPECT_EQ(Sys().AcquireNamedMutex(name, &second),
            platform::kErrAlreadyExists);
  EXPECT_TRUE(Sys().NamedMutexExists(name));
  Sys().ReleaseNamedMutex(held);
  EXPECT_FALSE(Sys().NamedMutexExists(name));
  ASSERT_EQ(Sys().AcquireNamedMutex(name, &second), platform::kErrSuccess);
  Sys().ReleaseNamedMutex(second);
}

TEST_F(SessionContract, LocalTimeIsACalendarDate) {
  const platform::SystemTime now = Sys().LocalTimeNow();
  EXPECT_GE(now.year, 2000);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  platform::FileTime converted = 0;
  EXPECT_TRUE(Sys().LocalSystemTimeToFileTime(now, &converted));
}

// The texts end without a line end, as a log line needs them.
TEST_F(SessionContract, ErrorTextsOfTheCodesTheProgramsMeet) {
  for (const platform::WinError error :
       {platform::kErrFileNotFound, platform::kErrAccessDenied,
        platform::kErrSharingViolation, platform::kErrDiskFull}) {
    const std::string text = Sys().ErrorText(error);
    EXPECT_FALSE(text.empty()) << error;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
  }
}

}  // namespace
