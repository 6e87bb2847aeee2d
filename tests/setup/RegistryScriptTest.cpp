// The setup script: line parsing as a table, and the script applied from
// the setup program's folder on the simulated machine.
#include <gtest/gtest.h>

#include "SetupTestSupport.h"
#include "setup/RegistryScript.h"

namespace setup_test {
namespace {

// Two layers are checked here. ParseScriptLine turns one line of text into a root, key path, value
// name and data without touching the machine. ApplyRegistryScript reads the whole setup.ini and
// writes what its lines ask for into the simulated registry, where the tests look it up. The
// fixture's registry, files and message boxes are the shared state, so each script must be in
// place before the apply call.
constexpr platform::RegKey kCu = platform::kHkeyCurrentUser;
constexpr platform::RegKey kLm = platform::kHkeyLocalMachine;

TEST(ParseScriptLine, Instructions) {
  const struct {
    // After "REG=" five characters are dropped, then the first two commas split key, name and
    // data. So "\SOFTWARE\X,a,b" loses "\SOFT" and leaves the key "WARE\X", while later commas
    // stay in the data.
    const char* line;
    platform::RegKey root;
    const char* key;
    const char* name;
    const char* data;
  } cases[] = {
      {"REG=HKCU,\\Software\\X,a,b", kCu, "\\Software\\X", "a", "b"},
      {"REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,build,00008", kLm,
       "\\SOFTWARE\\Halvorn\\Veltane", "build", "00008"},
      // Only "HKCU," in upper case selects the current user.
      {"REG=hkcu,\\Software\\X,a,b", kLm, "\\Software\\X", "a", "b"},
      // Five characters go whatever they are.
      {"REG=\\SOFTWARE\\X,a,b", kLm, "WARE\\X", "a", "b"},
      {"REG=HKLM,\\SOFTWARE\\X", kLm, "\\SOFTWARE\\X", "", ""},
      {"REG=HKLM,\\SOFTWARE\\X,a", kLm, "\\SOFTWARE\\X", "a", ""},
      {"REG=HKLM,\\SOFTWARE\\X,list,1,2,3", kLm, "\\SOFTWARE\\X", "list",
       "1,2,3"},
      // Nothing is trimmed or unquoted.
      {"REG=HKLM, K , n ,\"http://x/?a=1, b\" ", kLm, " K ", " n ",
       "\"http://x/?a=1, b\" "},
      {"REG=HK", kLm, "", "", ""},
      {"REG=", kLm, "", "", ""},
  };
  for (const auto& c : cases) {
    // A fresh instruction per case keeps fields of an earlier line from passing as results of this
    // one.
    setup::TScriptInstruction got;
    ASSERT_TRUE(setup::ParseScriptLine(c.line, &got)) << c.line;
    EXPECT_EQ(got.root, c.root) << c.line;
    EXPECT_EQ(got.keyPath, c.key) << c.line;
    EXPECT_EQ(got.valueName, c.name) << c.line;
    EXPECT_EQ(got.data, c.data) << c.line;
  }
}

TEST(ParseScriptLine, OtherLinesAreIgnored) {
  // The prefix must stand at the very start, in upper case and with its equals sign.
  for (const char* line :
       {"", "reg=HKCU,\\Software\\X,a,b", " REG=HKCU,\\Software\\X,a,b",
        "[Setup]", "; REG=HKCU,\\X,a,b", "REG"}) {
    setup::TScriptInstruction got;
    EXPECT_FALSE(setup::ParseScriptLine(line, &got)) << line;
  }
}

class ApplyScript : public SetupSimTest {};

TEST_F(ApplyScript, WritesEveryInstructionInOrderWithAnyLineBreak) {
  // The script mixes CRLF, a lone CR and LF, and its last line ends without a break.
  PutScript(
      "[Setup]\r\n"
      "REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,build,00007\r\n"
      "REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,version,1.1\r"
      "REG=HKCU,\\Software\\X,a,b\n"
      "reg=HKLM,\\SOFTWARE\\Ignored,x,y\n"
      "REG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,build,00008\n"
      "REG=HKLM,\\SOFTWARE\\X,list,1,2,3\n"
      "REG=HKLM,\\SOFTWARE\\X");
  setup::ApplyRegistryScript();
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "build"), "00008");  // later wins
  EXPECT_EQ(reg().StringValue(kLm, kAppKey, "version"), "1.1");
  EXPECT_EQ(reg().StringValue(kCu, "Software\\X", "a"), "b");
  EXPECT_EQ(reg().StringValue(kLm, "SOFTWARE\\X", "list"), "1,2,3");
  // An instruction with no name or data still writes the key's unnamed value, as an empty string;
  // an absent value would read as nullopt.
  EXPECT_EQ(reg().StringValue(kLm, "SOFTWARE\\X", ""), "");
  EXPECT_FALSE(reg().HasKey(kLm, "SOFTWARE\\Ignored"));
  EXPECT_FALSE(reg().HasKey(kCu, "SOFTWARE\\Halvorn"));
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

TEST_F(ApplyScript, ComesFromTheProgramFolderNotTheWorkingFolder) {
  files().PutFile("C:\\Work\\setup.ini", "REG=HKLM,\\SOFTWARE\\W,a,b\n");
  // The decoy script in the current folder would create the key W if a relative path were used.
  files().ChangeDirectory("C:\\Work");
  PutScript("REG=HKLM,\\SOFTWARE\\P,a,b\n");
  setup::ApplyRegistryScript();
  EXPECT_TRUE(reg().HasKey(kLm, "SOFTWARE\\P"));
  EXPECT_FALSE(reg().HasKey(kLm, "SOFTWARE\\W"));
}

TEST_F(ApplyScript, MissingEmptyOrUnreadableScriptChangesNothing) {
  const auto keysBefore = reg().SubKeyNames(kLm, "SOFTWARE");
  setup::ApplyRegistryScript();  // missing
  PutScript("");
  setup::ApplyRegistryScript();
  // This script is valid, so a new key "Locked" would show that it was read despite the lock.
  PutScript("REG=HKLM,\\SOFTWARE\\Locked,a,b\n");
  files().LockFile(std::string(kSetupFolder) + "setup.ini");
  setup::ApplyRegistryScript();
  EXPECT_EQ(reg().SubKeyNames(kLm, "SOFTWARE"), keysBefore);
  EXPECT_TRUE(ui().MessageBoxes().empty());
}

TEST_F(ApplyScript, AValueThatCannotBeWrittenIsSkipped) {
  reg().DenyWrites(kLm, "SOFTWARE\\Denied");
  // The refused line comes first, so the second value proves that the run carries on past it.
  PutScript(
      "REG=HKLM,\\SOFTWARE\\Denied,a,b\n"
      "REG=HKLM,\\SOFTWARE\\After,a,b\n");
  setup::ApplyRegistryScript();
  EXPECT_EQ(reg().StringValue(kLm, "SOFTWARE\\Denied", "a"), std::nullopt);
  EXPECT_EQ(reg().StringValue(kLm, "SOFTWARE\\After", "a"), "b");
}

}  // namespace
}  // namespace setup_test
