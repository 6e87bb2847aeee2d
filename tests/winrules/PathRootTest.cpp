// Path roots and absolute paths as Win32 reads them.
#include <gtest/gtest.h>

#include "winrules/PathRoot.h"

namespace winrules {
namespace {

TEST(PathRoot, TheFirstCharactersDecide) {
  const struct {
    const char* path;
    PathRoot root;
  } cases[] = {
      {"name", PathRoot::kRelative},
      {".\\name", PathRoot::kRelative},
      {"", PathRoot::kRelative},
      {"C:name", PathRoot::kDriveRelative},
      {"C:", PathRoot::kDriveRelative},
      {"C:\\name", PathRoot::kDriveAbsolute},
      {"c:/name", PathRoot::kDriveAbsolute},
      {"1:\\x",
       PathRoot::kDriveAbsolute},  // whether drive 1: exists is not asked
      {"\\name", PathRoot::kRootOfDrive},
      {"/name", PathRoot::kRootOfDrive},
      {"\\\\server\\share", PathRoot::kNetworkShare},
      {"//server/share", PathRoot::kNetworkShare},
  };
  for (const auto& c : cases) EXPECT_EQ(RootOf(c.path), c.root) << c.path;
}

TEST(PathRoot, MakeAbsoluteResolvesAgainstTheCurrentDirectory) {
  const struct {
    const char* path;
    const char* current;
    const char* absolute;
  } cases[] = {
      {"C:\\a\\b", "D:\\work", "C:\\a\\b"},
      {"\\\\server\\share\\x", "C:\\work", "\\\\server\\share\\x"},
      {"x.zip", "C:\\work", "C:\\work\\x.zip"},
      {"x.zip", "C:\\", "C:\\x.zip"},
      {"", "C:\\work", "C:\\work"},
      {"\\top\\x", "D:\\work", "D:\\top\\x"},
      {"c:sub", "C:\\work", "C:\\work\\sub"},    // the current drive's folder
      {"D:sub", "C:\\work", "D:\\sub"},          // another drive: its root
      {"..\\x", "C:\\work", "C:\\work\\..\\x"},  // dot components stay
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeAbsolute(c.path, c.current, CodePage()), c.absolute)
        << c.path;
  // A current folder ending in katakana "so", whose second byte is 0x5C.
  EXPECT_EQ(MakeAbsolute("x.zip", "C:\\\x83\x5C", CodePage::ForNumber(932)),
            "C:\\\x83\x5C\\x.zip");
}

}  // namespace
}  // namespace winrules
