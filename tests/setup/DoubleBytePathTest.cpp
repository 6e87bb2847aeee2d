// Install and removal on a Japanese machine (ANSI code page 932) into a
// folder whose name ends in katakana "so", 0x83 0x5C: its second byte is the
// byte of '\', which a path walked byte by byte takes for a separator.
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "setup/SetupState.h"

namespace setup_test {
namespace {

constexpr platform::RegKey kLm = platform::kHkeyLocalMachine;
constexpr int kYes = platform::kIdYes;
constexpr int kNo = platform::kIdNo;

class DoubleBytePath : public SetupSimTest {
 protected:
  void SetUp() override {
    SetupSimTest::SetUp();
    machine.SetAnsiCodePage(932);
  }
};

TEST_F(DoubleBytePath, InstallIntoTheFolderThenRemoveItsFiles) {
  files().PutFolder("C:\\Apps");
  PutPackage(StandardMembers());
  Answer({kYes, kNo, kNo});
  RunInstall("C:\\Apps\\\x83\x5C", "Tools");

  const std::string f = "C:\\Apps\\\x83\x5C\\";
  EXPECT_EQ(setup::InstallFolder, f);
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "runpath"), f);
  EXPECT_EQ(reg().StringValue(kLm, kUninstallKey, "UninstallString"),
            "\"" + f + "Uninstall.exe\" /REMOVE");
  EXPECT_EQ(files().FileContent(f + "wveltane.exe"), "program");
  EXPECT_EQ(files().FileContent(f + "Res\\a1.rtf"), "rich text");
  EXPECT_EQ(files().FileContent(f + "DCT\\BRITISH.DCT"), "dictionary");
  EXPECT_TRUE(files().FolderExists(f + "Package"));
  EXPECT_TRUE(FilesUnder(f + "Package").empty());
  // Nothing beside the folder, such as "so" followed by a file's name.
  for (const std::string& path : files().PathsUnder("C:\\Apps"))
    EXPECT_EQ(path.compare(0, 3, f.substr(8)), 0) << path;
  const auto link = shell().ReadShellLink(std::string(kCommonPrograms) +
                                          "Tools\\Veltane for Windows.lnk");
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, f + "WVeltane.exe");
  EXPECT_EQ(link->workingDirectory, f);

  Answer({kYes});
  RunRemove();
  EXPECT_EQ(BoxTexts().back(), "Veltane for Windows has been removed.");
  EXPECT_TRUE(FilesUnder(f).empty());
  EXPECT_TRUE(files().FolderExists(f + "Res"));
  EXPECT_FALSE(reg().HasKey(kLm, kAppKey));
  EXPECT_FALSE(reg().HasKey(kLm, kUninstallKey));
}

}  // namespace
}  // namespace setup_test
