// The registry-key object and the one-call registry operations, on the
// simulated machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SimTestFixture.h"
#include "sysutil/ExRegistry.h"
#include "sysutil/RegistryCalls.h"

namespace sysutil {
namespace {

constexpr platform::RegKey kHklm = platform::kHkeyLocalMachine;
constexpr platform::RegKey kHkcu = platform::kHkeyCurrentUser;

// Each test here also checks for leaked keys. A TExRegistry local to a test body is destroyed
// before TearDown runs, so its destructor has to have closed whatever the test left open.
class RegistryTest : public sim::SimTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(reg().OpenKeyCount(), 0u) << "a key was left open";
    sim::SimTest::TearDown();
  }
};

// The reads of values that are strings, which must not fail.
std::string RegString(platform::RegKey root, const std::string& key,
                      const std::string& name, const std::string& defaultText) {
  // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
  // function that returns a string. A failed read is reported and the text is still returned.
  std::string text;
  EXPECT_EQ(ReadRegStringValue(root, key, name, defaultText, &text),
            TRegProblem::kNone)
      << key << " " << name;
  return text;
}

// A TRunError that tests true is a failure, and its message is printed with the failed
// expectation.
std::string AppSetting(const std::string& name) {
  std::string text;
  const TRunError error = ReadAppSetting(name, &text);
  EXPECT_FALSE(error) << error.Message();
  return text;
}

// The leading backslash is accepted and doesn't become part of the key's name: the value is found
// under the path without it. None of SOFTWARE\A, B and C is put there beforehand, so the write has
// to create them.
TEST_F(RegistryTest, WriteCreatesTheKeyChain) {
  WriteRegString(kHklm, "\\SOFTWARE\\A\\B\\C", "x", "1");
  EXPECT_EQ(reg().StringValue(kHklm, "SOFTWARE\\A\\B\\C", "x"), "1");
  // Stored as REG_SZ with its closing NUL.
  const auto value = reg().Value(kHklm, "SOFTWARE\\A\\B\\C", "x");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->type, platform::kRegSz);
  // The length is given because a string built from the literal alone would stop at the NUL. The
  // stored value is two bytes, the digit and the terminator.
  EXPECT_EQ(value->bytes, std::string("1\0", 2));
}

// The first write would need a new key below the locked one, the second a new value in it. Both
// are refused and the caller hears nothing, so code that depends on such a write has to read it
// back.
TEST_F(RegistryTest, WriteIntoADeniedKeyIsSilent) {
  reg().PutKey(kHklm, "SOFTWARE\\Locked");
  reg().DenyWrites(kHklm, "SOFTWARE\\Locked");
  WriteLocalMachineString("\\SOFTWARE\\Locked\\Sub", "v", "t");
  WriteLocalMachineString("\\SOFTWARE\\Locked", "v", "t");
  EXPECT_FALSE(reg().HasKey(kHklm, "SOFTWARE\\Locked\\Sub"));
  EXPECT_EQ(reg().Value(kHklm, "SOFTWARE\\Locked", "v"), std::nullopt);
}

// The first read finds no key and the last finds the key without the value; both give an empty
// text and no error.
TEST_F(RegistryTest, AppSettingRoundTrip) {
  EXPECT_EQ(AppSetting("runpath"), "");
  WriteAppSetting("runpath", "D:\\Apps\\V\\");
  EXPECT_EQ(reg().StringValue(kHklm, "SOFTWARE\\Halvorn\\Veltane", "runpath"),
            "D:\\Apps\\V\\");
  EXPECT_EQ(AppSetting("runpath"), "D:\\Apps\\V\\");
  EXPECT_EQ(AppSetting("other"), "");
}

// The default stands for a missing key, not for a missing value: "TMP" under the existing
// Environment key gives "" although "dflt" was offered. A REG_EXPAND_SZ value comes back with its
// variables as they are stored, so expanding them is left to the caller.
TEST_F(RegistryTest, ReadRegStringDefaultOnlyWhenTheKeyIsMissing) {
  reg().PutString(kHkcu, "Environment", "TEMP", "%USERPROFILE%\\Temp",
                  platform::kRegExpandSz);
  struct Case {
    platform::RegKey root;
    std::string key, name, expected;
  } cases[] = {
      {kHkcu, "Environment", "TEMP", "%USERPROFILE%\\Temp"},  // unexpanded
      {kHkcu, "\\Environment", "TEMP", "%USERPROFILE%\\Temp"},
      {kHkcu, "Environment", "TMP", ""},       // key there, value missing
      {kHkcu, "NoSuchKey", "TEMP", "dflt"},    // key missing
      {kHklm, "Environment", "TEMP", "dflt"},  // other root
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegString(c.root, c.key, c.name, "dflt"), c.expected)
        << c.key << " " << c.name;
  }
}

// The bytes are stored as given, without a terminator being added. Reading stops at the first NUL
// or at the end of the data, so the five bytes of "ab\0cd" give "ab". An empty value reads as ""
// even when its type is binary, whereas the test below shows two binary bytes refused.
TEST_F(RegistryTest, ReadStringOfOddValues) {
  const std::string key = "SOFTWARE\\Odd";
  reg().PutValue(kHklm, key, "noNul", platform::kRegSz, "abc");
  reg().PutValue(kHklm, key, "innerNul", platform::kRegSz,
                 std::string("ab\0cd", 5));
  reg().PutValue(kHklm, key, "empty", platform::kRegSz, "");
  reg().PutValue(kHklm, key, "emptyBinary", platform::kRegBinary, "");
  struct Case {
    std::string name, expected;
  } cases[] = {
      {"noNul", "abc"},
      {"innerNul", "ab"},
      {"empty", ""},
      {"emptyBinary", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegString(kHklm, key, c.name, ""), c.expected) << c.name;
  }
}

TEST_F(RegistryTest, ReadOfNonStringFailsWithTheValueName) {
  reg().PutDword(kHklm, "SOFTWARE\\Halvorn\\Veltane", "runpath", 5);
  reg().PutValue(kHklm, "SOFTWARE\\Halvorn\\Veltane", "bin",
                 platform::kRegBinary, "\x01\x02");
  struct Case {
    std::string name, message;
  } cases[] = {
      {"runpath", "Invalid data type for 'runpath'"},
      {"bin", "Invalid data type for 'bin'"},
  };
  for (const Case& c : cases) {
    // The text starts out filled to show that a failed read empties it instead of leaving the
    // caller's old content.
    std::string text = "before";
    const TRunError error = ReadAppSetting(c.name, &text);
    EXPECT_EQ(error.Message(), c.message);
    EXPECT_EQ(text, "") << c.name;
  }
}

// A registry key that still has subkeys can't simply be deleted on Windows NT, so the tree has to
// go from the leaves up: C, then B, then A. The sibling "Other" and the parent key stay.
TEST_F(RegistryTest, DeleteRegKeyRemovesANestedTree) {
  reg().PutString(kHklm, "SOFTWARE\\Halvorn\\Veltane\\A\\B\\C", "v", "1");
  reg().PutString(kHklm, "SOFTWARE\\Halvorn\\Veltane\\A\\B2", "v", "2");
  reg().PutString(kHklm, "SOFTWARE\\Halvorn\\Veltane\\Z", "v", "3");
  reg().PutString(kHklm, "SOFTWARE\\Halvorn\\Veltane", "runpath", "x");
  reg().PutKey(kHklm, "SOFTWARE\\Halvorn\\Other");
  DeleteRegKey(kHklm, "\\SOFTWARE\\Halvorn\\Veltane");
  EXPECT_EQ(reg().SubKeyNames(kHklm, "SOFTWARE\\Halvorn"),
            (std::vector<std::string>{"Other"}));
}

TEST_F(RegistryTest, DeleteRegKeyOfAMissingKeyDoesNothing) {
  reg().PutKey(kHklm, "SOFTWARE\\Keep");
  DeleteRegKey(kHklm, "\\SOFTWARE\\Missing\\Key");
  EXPECT_TRUE(reg().HasKey(kHklm, "SOFTWARE\\Keep"));
}

// A refusal inside the tree doesn't undo what was already deleted: Free is gone, Locked stays, and
// T has to stay because it still has a subkey. False therefore means that the tree is not wholly
// removed, not that it is untouched.
TEST_F(RegistryTest, DeleteKeyOfADeniedSubkeyLeavesThatBranch) {
  reg().PutKey(kHklm, "SOFTWARE\\T\\Free");
  reg().PutKey(kHklm, "SOFTWARE\\T\\Locked\\Inner");
  reg().DenyWrites(kHklm, "SOFTWARE\\T\\Locked");
  TExRegistry registry;
  registry.SetRootKey(kHklm);
  EXPECT_FALSE(registry.DeleteKey("\\SOFTWARE\\T"));
  EXPECT_EQ(reg().SubKeyNames(kHklm, "SOFTWARE\\T"),
            (std::vector<std::string>{"Locked"}));
}

// A path with a leading backslash starts at the root, one without it at the open key, or at the
// root when none is open. Both Software\X and Software\Software\X exist, so a path resolved from
// the wrong place would open just as well, and CurrentPath is what tells them apart.
TEST_F(RegistryTest, OpenKeyRelativeToTheOpenKey) {
  reg().PutKey(kHklm, "Software\\X");
  reg().PutKey(kHklm, "Software\\Software\\X");
  TExRegistry registry;
  registry.SetRootKey(kHklm);
  ASSERT_TRUE(registry.OpenKey("Software\\X", false));
  EXPECT_EQ(registry.CurrentPath(), "Software\\X");

  ASSERT_TRUE(registry.OpenKey("\\Software", false));
  EXPECT_EQ(registry.CurrentPath(), "Software");
  ASSERT_TRUE(registry.OpenKey("Software\\X", false));
  EXPECT_EQ(registry.CurrentPath(), "Software\\Software\\X");
  EXPECT_EQ(reg().OpenKeyCount(), 1u);  // the previous key was closed

  // A failed open keeps the key that was open.
  EXPECT_FALSE(registry.OpenKey("Missing", false));
  EXPECT_EQ(registry.CurrentPath(), "Software\\Software\\X");
  EXPECT_NE(registry.CurrentKey(), 0u);
}

// A new object starts at the current user's root. An open key belongs to the root it was opened
// under, so moving to another root has to drop both the key and its path.
TEST_F(RegistryTest, ChangingTheRootClosesTheKey) {
  reg().PutKey(kHkcu, "Environment");
  TExRegistry registry;
  EXPECT_EQ(registry.RootKey(), kHkcu);
  ASSERT_TRUE(registry.OpenKey("Environment", false));
  registry.SetRootKey(kHkcu);  // same root: stays open
  EXPECT_NE(registry.CurrentKey(), 0u);
  registry.SetRootKey(kHklm);
  EXPECT_EQ(registry.CurrentKey(), 0u);
  EXPECT_EQ(registry.CurrentPath(), "");
}

TEST_F(RegistryTest, ReadAccessCannotWrite) {
  reg().PutKey(kHklm, "SOFTWARE\\R");
  TExRegistry registry;
  registry.SetRootKey(kHklm);
  // The access has to be set before OpenKey, since a key handle keeps the rights it was opened
  // with.
  registry.SetAccess(platform::kKeyRead);
  ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\R", false));
  EXPECT_EQ(registry.WriteStringValue("v", "t"), TRegProblem::kSetData);
  // A size of -1 means that there is no such value: the refused write left nothing behind.
  EXPECT_EQ(registry.GetDataSize("v"), -1);
}

TEST_F(RegistryTest, WriteStringFailsWithTheValueName) {
  TExRegistry registry;  // no key open: the write has no key to go to
  // The write returns just a problem code. The value's name gets into the message when the caller
  // passes it to RegProblemText, so it must be the same name that was written.
  const TRegProblem problem = registry.WriteStringValue("DisplayName", "x");
  EXPECT_EQ(RegProblemText(problem, "DisplayName"),
            "Failed to set data for 'DisplayName'");
}

}  // namespace
}  // namespace sysutil
