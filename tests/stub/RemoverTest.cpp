// The temporary folder, the RunOnce registration, and the remover's guarded
// erasure of package folders.
#include <gtest/gtest.h>

#include "StubFixture.h"
#include "stub/FolderEraser.h"
#include "stub/RemoverRegistration.h"
#include "stub/TempFolders.h"

namespace {

using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;

constexpr const char* kRunOnce =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

class RemoverTest : public stubtest::StubTest {};

std::string TempFolder() {
  std::string folder;
  const stub::TStubRunError error = stub::GetUserTempFolder(&folder);
  EXPECT_EQ(error.Message(), "");
  return folder;
}

// Registers the remover copy of the user's temporary folder and says
// whether the value was written.
bool Register(const std::string& valueName, const std::string& folder) {
  return stub::RegisterRemover(valueName, stub::RemoverPath(TempFolder()),
                               folder);
}

TEST_F(RemoverTest, TempFolderComesFromTheUsersEnvironmentKey) {
  sys().SetEnvironmentVariable("USERPROFILE",
                               "C:\\Documents and Settings\\User");
  const struct {
    const char* stored;
    std::uint32_t type;
    const char* folder;
  } cases[] = {
      {"C:\\WINDOWS\\TEMP", platform::kRegSz, "C:\\WINDOWS\\TEMP\\"},
      {"C:\\Temp\\", platform::kRegSz, "C:\\Temp\\"},
      {"%USERPROFILE%\\Local Settings\\Temp", platform::kRegExpandSz,
       "C:\\Documents and Settings\\User\\Local Settings\\Temp\\"},
      {"%NOSUCHVAR%\\T", platform::kRegSz, "%NOSUCHVAR%\\T\\"},
      {"", platform::kRegSz, ""},
  };
  for (const auto& c : cases) {
    reg().PutString(kHkeyCurrentUser, "Environment", "TEMP", c.stored, c.type);
    EXPECT_EQ(TempFolder(), c.folder) << c.stored;
  }
  reg().RemoveKeyTree(kHkeyCurrentUser, "Environment");
  EXPECT_EQ(TempFolder(), "");
  reg().PutDword(kHkeyCurrentUser, "Environment", "TEMP", 7);
  std::string folder = "untouched";
  EXPECT_EQ(stub::GetUserTempFolder(&folder).Message(),
            "Invalid data type for 'TEMP'");
  EXPECT_EQ(folder, "untouched");
  EXPECT_EQ(reg().OpenKeyCount(), 0u);
}

TEST_F(RemoverTest, RegistersTheRemoverCommandWithTheFolderInQuotes) {
  reg().PutString(kHkeyCurrentUser, "Environment", "TEMP", "C:\\Temp");
  EXPECT_TRUE(Register("Setup", "C:\\Temp\\Setup\\"));
  EXPECT_TRUE(Register("Pkg.uni", "C:\\My Files\\Pkg\\"));
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Setup"),
            "\"C:\\Temp\\sarnel_r.exe\" REMOVE \"C:\\Temp\\Setup\\\"");
  EXPECT_EQ(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Pkg.uni"),
            "\"C:\\Temp\\sarnel_r.exe\" REMOVE \"C:\\My Files\\Pkg\\\"");
  EXPECT_EQ(reg().Value(kHkeyLocalMachine, kRunOnce, "Setup")->type,
            platform::kRegSz);

  // A RunOnce key the user may not write to is passed over in silence.
  reg().DenyWrites(kHkeyLocalMachine, kRunOnce);
  EXPECT_FALSE(Register("Other", "C:\\Temp\\Other\\"));
  EXPECT_FALSE(reg().StringValue(kHkeyLocalMachine, kRunOnce, "Other"));
  EXPECT_EQ(reg().OpenKeyCount(), 0u);
}

// A package folder with a subfolder and a hidden file, as extraction leaves.
void PutPackage(sim::SimFiles& files, const std::string& folder) {
  files.PutFile(folder + "setup.exe", "x");
  files.PutFile(folder + "Sub\\Deeper\\data.bin", "y");
  files.PutFile(folder + "hidden.ini", "z", platform::kAttrHidden);
}

TEST_F(RemoverTest, ErasesOnlyBelowTheWindowsTempFolder) {
  const struct {
    const char* path;   // what REMOVE is given
    const char* holds;  // where the package lies that it names
    bool erased;
  } cases[] = {
      {"C:\\WINDOWS\\TEMP\\Setup\\", "C:\\WINDOWS\\TEMP\\Setup\\", true},
      {"c:\\windows\\temp\\x\\", "C:\\WINDOWS\\TEMP\\x\\", true},
      {"C:\\WINDOWS\\Temp\\NoSlash", "C:\\WINDOWS\\TEMP\\NoSlash\\", true},
      {"C:\\WINDOWS\\TEMPORARY\\x\\", "C:\\WINDOWS\\TEMPORARY\\x\\", false},
      {"C:\\Users\\U\\Temp\\Setup\\", "C:\\Users\\U\\Temp\\Setup\\", false},
      {"", "C:\\WINDOWS\\TEMP\\Empty\\", false},
      // Temp itself, as a package folder of a three-letter name gives it.
      {"C:\\WINDOWS\\Temp\\", "C:\\WINDOWS\\TEMP\\", false},
      {"C:\\WINDOWS\\Temp\\\\", "C:\\WINDOWS\\TEMP\\", false},
      // Windows drops a name's trailing blanks: a blank name is Temp again.
      {"C:\\WINDOWS\\Temp\\ ", "C:\\WINDOWS\\TEMP\\", false},
      {"C:\\WINDOWS\\Temp\\  \\", "C:\\WINDOWS\\TEMP\\", false},
      // A parent or self step would lead the erasure out of Temp.
      {"C:\\WINDOWS\\Temp\\..\\Keep\\", "C:\\WINDOWS\\Keep\\", false},
      {"C:\\WINDOWS\\Temp\\x\\..\\..\\Keep\\", "C:\\WINDOWS\\Keep\\", false},
      {"C:\\WINDOWS\\Temp\\x/../../Keep\\", "C:\\WINDOWS\\Keep\\", false},
      {"C:\\WINDOWS\\Temp\\x\\. \\Keep\\", "C:\\WINDOWS\\TEMP\\x\\Keep\\",
       false},
      // "." names the folder it stands in, and is dropped.
      {"C:\\WINDOWS\\Temp\\.\\Keep\\", "C:\\WINDOWS\\TEMP\\Keep\\", true},
      {"C:\\WINDOWS\\Temp\\.\\", "C:\\WINDOWS\\TEMP\\", false},
      {"C:\\WINDOWS\\Temp\\x\\... \\Keep\\", "C:\\WINDOWS\\TEMP\\Keep\\",
       false},
  };
  for (const auto& c : cases) {
    PutPackage(files(), c.holds);
    stub::RemoveTempFolder(c.path);
    EXPECT_EQ(files().FolderExists(c.holds), !c.erased) << c.path;
    EXPECT_EQ(
        files().FileExists(std::string(c.holds) + "Sub\\Deeper\\data.bin"),
        !c.erased)
        << c.path;
  }
  EXPECT_TRUE(files().FolderExists("C:\\WINDOWS\\TEMP"));
  EXPECT_EQ(files().OpenFindCount(), 0u);
}

TEST_F(RemoverTest, AReadOnlyFileKeepsItsFolderChainEverythingElseGoes) {
  const std::string root = "C:\\WINDOWS\\TEMP\\Setup\\";
  PutPackage(files(), root);
  files().PutFile(root + "Sub\\Deeper\\locked.txt", "r",
                  platform::kAttrReadOnly);
  files().PutFile(root + "Other\\gone.txt", "g");
  stub::EraseFolderTree(root);
  EXPECT_EQ(files().PathsUnder(root),
            (std::vector<std::string>{"Sub\\", "Sub\\Deeper\\",
                                      "Sub\\Deeper\\locked.txt"}));
}

TEST_F(RemoverTest, ALinkIsRemovedAsALinkAndNeverEntered) {
  const std::string root = "C:\\WINDOWS\\TEMP\\Setup\\";
  files().PutFile("C:\\Data\\precious.doc", "p");
  PutPackage(files(), root);
  files().AddFolderLink(root + "Sub\\ToData", "C:\\Data");
  files().AddFolderLink("C:\\WINDOWS\\TEMP\\Link", "C:\\Data");

  stub::RemoveTempFolder(root);
  EXPECT_FALSE(files().FolderExists(root));
  stub::RemoveTempFolder("C:\\WINDOWS\\TEMP\\Link\\");
  EXPECT_FALSE(files().FolderExists("C:\\WINDOWS\\TEMP\\Link"));
  EXPECT_EQ(files().FileContent("C:\\Data\\precious.doc"), "p");
}

TEST_F(RemoverTest, MissingFolderIsNoError) {
  stub::EraseFolderTree("C:\\WINDOWS\\TEMP\\None\\");
  stub::EraseFolderTree("");
  EXPECT_TRUE(files().FolderExists("C:\\WINDOWS\\TEMP"));
  EXPECT_EQ(files().OpenFindCount(), 0u);
}

}  // namespace
