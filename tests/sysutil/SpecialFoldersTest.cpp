// Special folders, their registry lookups and environment expansion, on the
// simulated machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

#include "support/SimTestFixture.h"
#include "sysutil/EnvironmentVars.h"
#include "sysutil/SpecialFolders.h"
#include "sysutil/WindowsVersion.h"

namespace sysutil {
namespace {

constexpr platform::RegKey kHklm = platform::kHkeyLocalMachine;
constexpr platform::RegKey kHkcu = platform::kHkeyCurrentUser;
// The two profile lists differ just in "Windows NT" against "Windows". Which one is read depends
// on the Windows family, so tests can fill both with different folders to see which was used.
constexpr const char* kNtProfiles =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr const char* k95Profiles =
    "Software\\Microsoft\\Windows\\CurrentVersion\\ProfileList";
constexpr const char* kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class SpecialFoldersTest : public sim::SimTest {
 protected:
  // The version is cached on first use, so a test that has already looked up a folder must reset
  // the cache along with this call.
  void UseWindows98() {
    platform::VersionRecord record;
    record.platformId = 1;
    record.major = 4;
    record.minor = 10;
    // On the 95 family the high word of the build number repeats the version: 0x04 is major 4 and
    // 0x0A is minor 10. The build proper, 1998, is in the low word.
    record.build = 0x040A0000u | 1998;
    sys().SetVersionRecord(record);
  }
};

// The lookups of folders whose values are strings, which must not fail.
std::string ProfilesFolder() {
  std::string folder;
  const TRunError error = GetProfilesFolder(&folder);
  EXPECT_FALSE(error) << error.Message();
  return folder;
}

std::string Expanded(const std::string& path) {
  std::string expanded;
  const TRunError error = ExpandFolderVars(path, &expanded);
  EXPECT_FALSE(error) << error.Message();
  return expanded;
}

// This lookup reads the local machine's Shell Folders key and UserShellFolder the current user's,
// so a value put under one root isn't seen through the other.
std::string CommonShellFolder(const std::string& valueName) {
  std::string folder;
  const TRunError error = GetCommonShellFolder(valueName, &folder);
  EXPECT_FALSE(error) << error.Message();
  return folder;
}

std::string UserShellFolder(const std::string& valueName) {
  std::string folder;
  const TRunError error = GetUserShellFolder(valueName, &folder);
  EXPECT_FALSE(error) << error.Message();
  return folder;
}

// A closing backslash is added unless there is one: "C:\WINDOWS" gains it, while the drive root
// "D:\" doesn't become "D:\\".
TEST_F(SpecialFoldersTest, WindowsAndSystemFoldersAreSlashed) {
  EXPECT_EQ(GetWindowsFolder(), "C:\\WINDOWS\\");
  EXPECT_EQ(GetSystemFolder(), "C:\\WINDOWS\\system32\\");
  sys().SetWindowsDirectory("D:\\");
  EXPECT_EQ(GetWindowsFolder(), "D:\\");
}

// The system drive is taken from the Windows folder. With D:\WINNT it is "D:", so
// "%SystemDrive%\Documents and Settings" becomes a path on D:, and a closing backslash is added.
TEST_F(SpecialFoldersTest, ProfilesFolderOnNtResolvesSystemDrive) {
  sys().SetWindowsDirectory("D:\\WINNT");
  reg().PutString(kHklm, kNtProfiles, "ProfilesDirectory",
                  "%SystemDrive%\\Documents and Settings",
                  platform::kRegExpandSz);
  EXPECT_EQ(ProfilesFolder(), "D:\\Documents and Settings\\");
}

TEST_F(SpecialFoldersTest, ProfilesFolderKeyByFamilyAndFallback) {
  reg().PutString(kHklm, kNtProfiles, "ProfilesDirectory", "C:\\Users");
  reg().PutString(kHklm, k95Profiles, "ProfilesDirectory", "C:\\W95Profiles");
  EXPECT_EQ(ProfilesFolder(), "C:\\Users\\");

  // The lookup above has already cached the NT family, so the reset is what lets the new version
  // record take effect.
  ResetWindowsVersionCacheForTesting();
  UseWindows98();
  EXPECT_EQ(ProfilesFolder(), "C:\\W95Profiles\\");
  // The 95 family leaves "%SystemDrive%" alone.
  reg().PutString(kHklm, k95Profiles, "ProfilesDirectory", "%SystemDrive%\\P");
  EXPECT_EQ(ProfilesFolder(), "%SystemDrive%\\P\\");

  // With the key gone the answer is built from the Windows folder plus "Profiles\".
  reg().RemoveKeyTree(kHklm, k95Profiles);
  EXPECT_EQ(ProfilesFolder(), "C:\\WINDOWS\\Profiles\\");
  EXPECT_EQ(reg().OpenKeyCount(), 0u);
}

// The fallback to the Windows folder is for a missing key. When the key is there without the value
// the answer is an empty text, and no backslash is added to it, which would turn it into the root
// of the current drive.
TEST_F(SpecialFoldersTest, ProfilesFolderWithKeyButNoValueIsEmpty) {
  reg().PutKey(kHklm, kNtProfiles);
  EXPECT_EQ(ProfilesFolder(), "");
}

// A variable is replaced at the start of the path and nowhere else. %SystemRoot% and %SystemDrive%
// match in any case, %ALLUSERSPROFILE% in capitals alone, and other names such as %TEMP% stay. The
// Windows and profiles folders end in a backslash and the rest of the path begins with one, so one
// of the two has to go: "%SystemRoot%\Fonts" gives "C:\WINDOWS\Fonts".
TEST_F(SpecialFoldersTest, ExpandFolderVarsOnlyAtTheStart) {
  // %ALLUSERSPROFILE% stands for the profiles folder itself, so its expansion depends on this
  // registry value and can fail as that lookup can.
  reg().PutString(kHklm, kNtProfiles, "ProfilesDirectory",
                  "C:\\Documents and Settings");
  struct Case {
    std::string path, expanded;
  } cases[] = {
      {"%SystemRoot%\\Fonts", "C:\\WINDOWS\\Fonts"},
      {"%SYSTEMDRIVE%\\Data", "C:\\Data"},
      {"%systemdrive%\\Data", "C:\\Data"},
      {"%ALLUSERSPROFILE%\\Start Menu\\Programs",
       "C:\\Documents and Settings\\Start Menu\\Programs"},
      {"%allusersprofile%\\Start Menu", "%allusersprofile%\\Start Menu"},
      {"D:\\%SYSTEMROOT%", "D:\\%SYSTEMROOT%"},
      {"%TEMP%\\x", "%TEMP%\\x"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Expanded(c.path), c.expanded) << c.path;
  }
}

// A common folder is expanded and given a closing backslash, a user's folder gets neither, so
// callers have to expand the second kind themselves. A name that isn't recorded gives an empty
// text without an error, and so does a missing key.
TEST_F(SpecialFoldersTest, ShellFolders) {
  reg().PutString(kHklm, kShellFolders, "Common Programs",
                  "%SystemRoot%\\Start Menu\\Programs");
  reg().PutString(kHkcu, kShellFolders, "Desktop", "%SystemRoot%\\Desktop");
  EXPECT_EQ(CommonShellFolder("Common Programs"),
            "C:\\WINDOWS\\Start Menu\\Programs\\");
  EXPECT_EQ(CommonShellFolder("No Such Folder"), "");
  // The user's folder comes back exactly as recorded.
  EXPECT_EQ(UserShellFolder("Desktop"), "%SystemRoot%\\Desktop");
  EXPECT_EQ(UserShellFolder("No Such Folder"), "");
  reg().RemoveKeyTree(kHkcu, kShellFolders);
  EXPECT_EQ(UserShellFolder("Desktop"), "");
  EXPECT_EQ(reg().OpenKeyCount(), 0u);
}

TEST_F(SpecialFoldersTest, NonStringFolderValueFailsAndClosesItsKey) {
  reg().PutDword(kHklm, kShellFolders, "Common Programs", 7);
  std::string folder = "unchanged";
  const TRunError error = GetCommonShellFolder("Common Programs", &folder);
  EXPECT_EQ(error.Message(), "Invalid data type for 'Common Programs'");
  // A failed lookup leaves the caller's folder as it was. ReadAppSetting differs here: it empties
  // its text when the type is wrong.
  EXPECT_EQ(folder, "unchanged");
  EXPECT_EQ(reg().OpenKeyCount(), 0u);
}

// The text is expanded in place and variable names match in any case. An undefined variable isn't
// a failure: it stays as written and the result is still true.
TEST_F(SpecialFoldersTest, ExpandEnvVars) {
  sys().SetEnvironmentVariable("USERPROFILE",
                               "C:\\Documents and Settings\\User");
  struct Case {
    std::string text, expanded;
  } cases[] = {
      {"%USERPROFILE%\\Local Settings\\Temp",
       "C:\\Documents and Settings\\User\\Local Settings\\Temp"},
      {"%userprofile%", "C:\\Documents and Settings\\User"},
      {"%UNDEFINED%\\x", "%UNDEFINED%\\x"},
      {"C:\\plain", "C:\\plain"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The cases are const and ExpandEnvVars changes its argument, so each pass works on a copy.
    std::string text = c.text;
    EXPECT_TRUE(ExpandEnvVars(text)) << c.text;
    EXPECT_EQ(text, c.expanded) << c.text;
  }
}

// These two serve the constructor of each ScriptedExpansion and live at namespace scope, so they
// outlast the objects made from them.
const winrules::CodePage kWestern;  // 1252
const sim::SimClock kClock;

// A system whose environment expansion gives scripted answers and writes
// nothing, installed in place of the machine's own.
class ScriptedExpansion : public sim::SimSystem {
 public:
  explicit ScriptedExpansion(std::deque<std::uint32_t> answers)
      : sim::SimSystem(kWestern, kClock), answers_(std::move(answers)) {}
  // The text and the buffer are ignored, and each call uses up one answer. A script must hold at
  // least as many answers as there are calls, because taking the front of an empty deque is
  // undefined.
  std::uint32_t ExpandEnvironment(const std::string&, char*,
                                  std::uint32_t) override {
    const std::uint32_t answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

 private:
  std::deque<std::uint32_t> answers_;
};

// All parts but the system come from the simulated machine, so the one scripted piece can be put
// in without rebuilding the rest. It holds references, so the machine and the system must outlive
// it.
class SystemSwap : public platform::Platform {
 public:
  SystemSwap(sim::SimMachine& machine, platform::System& system)
      : machine_(machine), system_(system) {}
  platform::FileSystem& Files() override { return machine_.Files(); }
  platform::Registry& Reg() override { return machine_.Reg(); }
  platform::System& Sys() override { return system_; }
  platform::Shell& Shl() override { return machine_.Shl(); }
  platform::UserInterface& Ui() override { return machine_.Ui(); }

 private:
  sim::SimMachine& machine_;
  platform::System& system_;
};

// Expansion takes two calls, one for the size and one to fill a buffer of that size. In the last
// script the buffer has room for 12 characters and the second call asks for 20, so the buffer
// holds nothing usable. In all three cases the result is false and the text must be untouched.
TEST_F(SpecialFoldersTest, ExpandEnvVarsFailureLeavesTheText) {
  const std::deque<std::uint32_t> scripts[] = {
      {0, 0},    // the size can't be learnt
      {12, 0},   // the expansion itself fails
      {12, 20},  // the environment grew between the calls: nothing written
  };
  for (const std::deque<std::uint32_t>& script : scripts) {
    ScriptedExpansion system(script);
    SystemSwap swap(machine, system);
    // Code under test reaches the system through the installed platform, so the swap takes effect
    // from here on.
    platform::Install(&swap);
    std::string text = "%TEMP%\\x";
    // EXPECT lets the pass go on after a failure. An ASSERT would leave the test with the swap
    // still installed.
    EXPECT_FALSE(ExpandEnvVars(text)) << script[0] << "," << script[1];
    EXPECT_EQ(text, "%TEMP%\\x");
    // The machine goes back in before the pass ends, because swap and system are destroyed there
    // and the installed pointer would dangle.
    platform::Install(&machine);
  }
}

}  // namespace
}  // namespace sysutil
