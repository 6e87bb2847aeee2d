// The simulated registry beyond the shared contract: rights that real
// Windows checks and Wine does not, handles to deleted keys, the write
// denial fault and the test-facing API.
#include <gtest/gtest.h>

#include "support/SimTestFixture.h"

namespace {

using platform::RegKey;
using platform::WinError;

// Checks the simulated registry from two sides: what reg() seeds must be visible to the platform
// calls, and what those calls write must be visible to reg(). The remaining tests cover
// double-byte names, the rights a handle carries, handles whose key has been deleted, and keys
// that refuse writes. Calls made through Reg() hand out handles that the test must close, while
// the reg() helpers take a root and a path and need none.
platform::Registry& Reg() { return platform::Reg(); }
constexpr RegKey kHklm = platform::kHkeyLocalMachine;

class SimRegistryTest : public sim::SimTest {};

TEST_F(SimRegistryTest, SeededValuesAreWhatThePlatformCallsSee) {
  // The leading backslash here and the different case below must all lead to the same key: both
  // values are read through one handle.
  reg().PutString(kHklm, "\\SOFTWARE\\Halvorn\\Veltane", "runpath",
                  "C:\\Apps\\V");
  reg().PutDword(kHklm, "SOFTWARE\\Halvorn\\Veltane", "Count", 0x01020304);
  RegKey key = 0;
  ASSERT_EQ(Reg().OpenKey(kHklm, "software\\HALVORN\\veltane",
                          platform::kKeyRead, &key),
            platform::kErrSuccess);
  char text[32];
  // Goes in as the room in the buffer and comes back as the number of bytes in the value.
  std::uint32_t size = sizeof text;
  std::uint32_t type = 0;
  ASSERT_EQ(Reg().QueryValue(key, "RUNPATH", &type, text, &size),
            platform::kErrSuccess);
  EXPECT_EQ(type, platform::kRegSz);
  // Nine characters and the terminating NUL make 10 bytes; the stored size includes the NUL.
  EXPECT_EQ(std::string(text, size), std::string("C:\\Apps\\V\0", 10));
  unsigned char number[4];
  // Has to be set again, because the query above left 10 in it, more than this buffer holds.
  size = sizeof number;
  ASSERT_EQ(Reg().QueryValue(key, "count", &type, number, &size),
            platform::kErrSuccess);
  // 0x01020304 is stored as 04 03 02 01.
  EXPECT_EQ(number[0], 0x04);  // little-endian, as REG_DWORD is
  EXPECT_EQ(reg().OpenKeyCount(), 1u);
  Reg().CloseKey(key);
  EXPECT_EQ(reg().OpenKeyCount(), 0u);

  // And what the platform calls write is what the inspection API reads.
  RegKey made = 0;
  ASSERT_EQ(
      Reg().CreateKey(kHklm, "SOFTWARE\\X\\Y", platform::kKeyAllAccess, &made),
      platform::kErrSuccess);
  // The 12 bytes are "%TEMP%" (6), a NUL, "tail" (4) and the closing NUL. Reading it back gives
  // the text before the first NUL, with the variable not expanded.
  Reg().SetValue(made, "s", platform::kRegExpandSz, "%TEMP%\0tail", 12);
  Reg().SetValue(made, "raw", platform::kRegBinary, "\x01\x02", 2);
  // Two bytes are too few for a DWORD. The value is stored and listed all the same, but DwordValue
  // gives nothing for it.
  Reg().SetValue(made, "short", platform::kRegDword, "\x01\x02", 2);
  Reg().CloseKey(made);
  EXPECT_EQ(reg().StringValue(kHklm, "SOFTWARE\\X\\Y", "S"),
            "%TEMP%");  // up to the NUL
  // A helper for one type does not convert another: binary data is no string, though Value still
  // returns its raw bytes.
  EXPECT_EQ(reg().StringValue(kHklm, "SOFTWARE\\X\\Y", "raw"), std::nullopt);
  EXPECT_EQ(reg().DwordValue(kHklm, "SOFTWARE\\X\\Y", "short"), std::nullopt);
  EXPECT_EQ(reg().Value(kHklm, "SOFTWARE\\X\\Y", "raw")->bytes, "\x01\x02");
  // Names come back sorted, not in the order they were set.
  EXPECT_EQ(reg().ValueNames(kHklm, "SOFTWARE\\X\\Y"),
            (std::vector<std::string>{"raw", "s", "short"}));
  // Only direct subkeys are listed. CreateKey made X on the way to Y.
  EXPECT_EQ(reg().SubKeyNames(kHklm, "SOFTWARE"),
            (std::vector<std::string>{"Halvorn", "X"}));
  EXPECT_FALSE(reg().HasKey(platform::kHkeyCurrentUser, "SOFTWARE\\X"));

  // Removes the key with everything below it, but not its siblings.
  reg().RemoveKeyTree(kHklm, "SOFTWARE\\X");
  EXPECT_FALSE(reg().HasKey(kHklm, "SOFTWARE\\X\\Y"));
  EXPECT_TRUE(reg().HasKey(kHklm, "SOFTWARE\\Halvorn"));
}

// Code page 932: katakana "so" (0x83 0x5C) is one key name, its second byte
// no '\\'; "di" (0x83 0x61) and "a" (0x83 0x41) are two names, not one name
// in two cases.
TEST_F(SimRegistryTest, ReadsDoubleByteNamesByCharacter) {
  // Set before any key is made, since the code page decides where a path is split and which names
  // are equal.
  machine.SetAnsiCodePage(932);
  const std::string so = "SOFTWARE\\\x83\x5C";
  RegKey made = 0;
  ASSERT_EQ(Reg().CreateKey(kHklm, so + "\\x", platform::kKeyAllAccess, &made),
            platform::kErrSuccess);
  // The size of 2 covers the digit and its NUL.
  Reg().SetValue(made, "\x83\x61", platform::kRegSz, "1", 2);
  Reg().SetValue(made, "\x83\x41", platform::kRegSz, "2", 2);
  Reg().CloseKey(made);
  // Splitting at the 0x5C byte would have given a key named by 0x83 alone.
  EXPECT_EQ(reg().SubKeyNames(kHklm, "SOFTWARE"),
            std::vector<std::string>{"\x83\x5C"});
  EXPECT_EQ(reg().SubKeyNames(kHklm, so), std::vector<std::string>{"x"});
  // Single-byte letters still ignore case, so "X" finds "x", while the two katakana values stay
  // apart.
  EXPECT_EQ(reg().StringValue(kHklm, so + "\\X", "\x83\x61"), "1");
  EXPECT_EQ(reg().StringValue(kHklm, so + "\\X", "\x83\x41"), "2");
}

TEST_F(SimRegistryTest, HandleRightsAndDeletedKeys) {
  reg().PutKey(kHklm, "SOFTWARE\\App\\Sub");
  RegKey reader = 0;
  // kKeyRead allows opening subkeys through this handle but not making them, whatever access is
  // requested for the new key.
  ASSERT_EQ(Reg().OpenKey(kHklm, "SOFTWARE\\App", platform::kKeyRead, &reader),
            platform::kErrSuccess);
  RegKey child = 0;
  // Making a subkey needs KEY_CREATE_SUB_KEY on the handle (Wine skips the check).
  EXPECT_EQ(Reg().CreateKey(reader, "New", platform::kKeyAllAccess, &child),
            platform::kErrAccessDenied);
  ASSERT_EQ(Reg().OpenKey(reader, "Sub", platform::kKeyRead, &child),
            platform::kErrSuccess);

  // The open child handle does not prevent the deletion. Afterwards it can no longer be used to
  // query, but it still has to be closed and closes normally.
  ASSERT_EQ(Reg().DeleteKey(kHklm, "SOFTWARE\\App\\Sub"),
            platform::kErrSuccess);
  std::uint32_t size = 0;
  EXPECT_EQ(Reg().QueryValue(child, "v", nullptr, nullptr, &size),
            sim::kErrKeyDeleted);
  EXPECT_EQ(Reg().CloseKey(child), platform::kErrSuccess);
  Reg().CloseKey(reader);
  // An empty path names the root itself, which cannot be deleted.
  EXPECT_EQ(Reg().DeleteKey(kHklm, ""), platform::kErrAccessDenied);  // a root
  EXPECT_EQ(Reg().OpenKey(0x80000000u, "x", platform::kKeyRead, &child),
            platform::kErrInvalidHandle);  // HKEY_CLASSES_ROOT is not modelled
}

TEST_F(SimRegistryTest, DeniedKeysRefuseEveryWriteButReads) {
  reg().PutString(kHklm, "SOFTWARE\\Locked\\Inner", "v", "x");
  // The denial covers the key and everything below it, as the rows for Inner and New show.
  reg().DenyWrites(kHklm, "SOFTWARE\\Locked");
  RegKey key = 0;
  // The "create below" row asks only for read access: making a key is itself a write, so it is
  // refused regardless.
  struct Case {
    const char* what;
    WinError got;
  } cases[] = {
      {"open for writing",
       Reg().OpenKey(kHklm, "SOFTWARE\\Locked", platform::kKeyAllAccess, &key)},
      {"open below for writing", Reg().OpenKey(kHklm, "SOFTWARE\\Locked\\Inner",
                                               platform::kKeyAllAccess, &key)},
      {"create below", Reg().CreateKey(kHklm, "SOFTWARE\\Locked\\New",
                                       platform::kKeyRead, &key)},
      {"delete", Reg().DeleteKey(kHklm, "SOFTWARE\\Locked\\Inner")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, platform::kErrAccessDenied) << c.what;
  EXPECT_FALSE(reg().HasKey(kHklm, "SOFTWARE\\Locked\\New"));
  ASSERT_EQ(
      Reg().OpenKey(kHklm, "SOFTWARE\\Locked\\Inner", platform::kKeyRead, &key),
      platform::kErrSuccess);
  std::uint32_t size = 0;
  // With no buffer the query only reports the size: "x" and its NUL make 2 bytes.
  EXPECT_EQ(Reg().QueryValue(key, "v", nullptr, nullptr, &size),
            platform::kErrSuccess);
  EXPECT_EQ(size, 2u);
  Reg().CloseKey(key);
}

}  // namespace
