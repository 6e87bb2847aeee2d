// Behaviour of the registry service that every backend must share with
// Windows: opening and creating keys, typed values and their sizes, the
// default value, enumeration, key information, deletion and access rights.
// Run natively on the sim and under Wine on the Win32 backend.
#include <cstring>
#include <string>
#include <vector>

#include "ContractTest.h"

using platform::RegKey;
using platform::WinError;

namespace {

platform::Registry& Reg() { return platform::Reg(); }
constexpr RegKey kHkcu = platform::kHkeyCurrentUser;

class RegistryContract : public ContractTest {
 protected:
  std::string Path(const std::string& sub) const {
    return registryBase_ + "\\" + sub;
  }

  RegKey CreateOk(const std::string& sub) {
    RegKey key = 0;
    EXPECT_EQ(Reg().CreateKey(kHkcu, Path(sub), platform::kKeyAllAccess, &key),
              platform::kErrSuccess)
        << sub;
    return key;
  }
  WinError Set(RegKey key, const std::string& name, std::uint32_t type,
               const std::string& bytes) {
    return Reg().SetValue(key, name, type, bytes.data(),
                          static_cast<std::uint32_t>(bytes.size()));
  }
  // The value's bytes through a buffer of exactly the reported size.
  WinError Get(RegKey key, const std::string& name, std::uint32_t* type,
               std::string* bytes) {
    std::uint32_t size = 0;
    WinError error = Reg().QueryValue(key, name, type, nullptr, &size);
    if (error != platform::kErrSuccess) return error;
    std::vector<char> buffer(size + 1);
    error = Reg().QueryValue(key, name, type, buffer.data(), &size);
    if (error == platform::kErrSuccess) bytes->assign(buffer.data(), size);
    return error;
  }

  void TearDown() override {
    for (RegKey key : opened_) Reg().CloseKey(key);
    ContractTest::TearDown();
  }
  std::vector<RegKey> opened_;
};

TEST_F(RegistryContract, CreateMakesTheWholePathAndOpenFindsIt) {
  RegKey created = CreateOk("One\\Two\\Three");
  EXPECT_EQ(Reg().CloseKey(created), platform::kErrSuccess);

  struct Case {
    std::string sub;
    WinError error;
  } cases[] = {
      {Path("One\\Two\\Three"), platform::kErrSuccess},
      {Path("ONE\\two\\THREE"), platform::kErrSuccess},
      {Path("One\\Two\\"), platform::kErrSuccess},
      {Path("One\\Missing"), platform::kErrFileNotFound},
      {Path("Missing\\Deeper"), platform::kErrFileNotFound},
      {"\\" + Path("One"),
       platform::kErrBadPathName},  // a leading '\' is refused
  };
  for (const Case& c : cases) {
    RegKey key = 0;
    EXPECT_EQ(Reg().OpenKey(kHkcu, c.sub, platform::kKeyRead, &key), c.error)
        << c.sub;
    if (c.error == platform::kErrSuccess) {
      EXPECT_EQ(Reg().CloseKey(key), platform::kErrSuccess);
    }
  }

  // Relative to an open key, and the key itself with an empty path.
  RegKey one = 0;
  ASSERT_EQ(Reg().OpenKey(kHkcu, Path("One"), platform::kKeyAllAccess, &one),
            platform::kErrSuccess);
  opened_.push_back(one);
  RegKey two = 0;
  ASSERT_EQ(Reg().OpenKey(one, "Two", platform::kKeyRead, &two),
            platform::kErrSuccess);
  opened_.push_back(two);
  RegKey same = 0;
  ASSERT_EQ(Reg().OpenKey(one, "", platform::kKeyAllAccess, &same),
            platform::kErrSuccess);
  opened_.push_back(same);
  ASSERT_EQ(Set(same, "v", platform::kRegDword, std::string("\x05\0\0\0", 4)),
            platform::kErrSuccess);
  std::uint32_t type = 0;
  std::string bytes;
  EXPECT_EQ(Get(one, "v", &type, &bytes), platform::kErrSuccess);
  EXPECT_EQ(bytes, std::string("\x05\0\0\0", 4));
  EXPECT_EQ(Reg().CloseKey(0x1234), platform::kErrInvalidHandle);
}

TEST_F(RegistryContract, TypedValuesKeepTypeAndBytes) {
  RegKey key = CreateOk("Values");
  opened_.push_back(key);
  struct Case {
    std::string name;
    std::uint32_t type;
    std::string bytes;
  } cases[] = {
      {"Text", platform::kRegSz, std::string("C:\\Program Files\\V\0", 19)},
      {"Expand", platform::kRegExpandSz, std::string("%TEMP%\\x\0", 9)},
      {"Number", platform::kRegDword, std::string("\x78\x56\x34\x12", 4)},
      {"Blob", platform::kRegBinary, std::string("\x00\x01\xFE\xFF\x7F", 5)},
      {"", platform::kRegSz, std::string("default\0", 8)},  // the default value
  };
  for (const Case& c : cases)
    ASSERT_EQ(Set(key, c.name, c.type, c.bytes), platform::kErrSuccess);
  for (const Case& c : cases) {
    std::uint32_t type = 0;
    std::string bytes;
    EXPECT_EQ(Get(key, c.name, &type, &bytes), platform::kErrSuccess) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }

  // Names ignore case; setting again replaces type and data.
  ASSERT_EQ(Set(key, "NUMBER", platform::kRegSz, std::string("9\0", 2)),
            platform::kErrSuccess);
  std::uint32_t type = 0;
  std::string bytes;
  ASSERT_EQ(Get(key, "number", &type, &bytes), platform::kErrSuccess);
  EXPECT_EQ(type, platform::kRegSz);
  EXPECT_EQ(bytes, std::string("9\0", 2));
}

TEST_F(RegistryContract, QueryReportsSizesAndMissingValues) {
  RegKey key = CreateOk("Sizes");
  opened_.push_back(key);
  ASSERT_EQ(Set(key, "Blob", platform::kRegBinary, "12345"),
            platform::kErrSuccess);

  std::uint32_t type = 0;
  std::uint32_t size = 0;
  EXPECT_EQ(Reg().QueryValue(key, "Blob", &type, nullptr, &size),
            platform::kErrSuccess);
  EXPECT_EQ(type, platform::kRegBinary);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(Reg().QueryValue(key, "blob", nullptr, nullptr, nullptr),
            platform::kErrSuccess);

  char small[2];
  size = sizeof small;
  EXPECT_EQ(Reg().QueryValue(key, "Blob", &type, small, &size),
            platform::kErrMoreData);
  EXPECT_EQ(size, 5u);
  char exact[5];
  size = sizeof exact;
  EXPECT_EQ(Reg().QueryValue(key, "Blob", &type, exact, &size),
            platform::kErrSuccess);
  EXPECT_EQ(std::string(exact, size), "12345");

  size = sizeof exact;
  EXPECT_EQ(Reg().QueryValue(key, "Nothing", &type, exact, &size),
            platform::kErrFileNotFound);
  EXPECT_EQ(Reg().QueryValue(key, "", &type, nullptr, &size),
            platform::kErrFileNotFound);
}

// A deleted value is gone whatever the case of its name; the key and its
// other values stay.
TEST_F(RegistryContract, DeleteValueRemovesOneValue) {
  RegKey key = CreateOk("Values");
  opened_.push_back(key);
  ASSERT_EQ(Set(key, "Keep", platform::kRegSz, std::string("k", 2)),
            platform::kErrSuccess);
  ASSERT_EQ(Set(key, "Gone", platform::kRegSz, std::string("g", 2)),
            platform::kErrSuccess);
  EXPECT_EQ(Reg().DeleteValue(key, "GONE"), platform::kErrSuccess);
  EXPECT_EQ(Reg().QueryValue(key, "Gone", nullptr, nullptr, nullptr),
            platform::kErrFileNotFound);
  EXPECT_EQ(Reg().QueryValue(key, "Keep", nullptr, nullptr, nullptr),
            platform::kErrSuccess);
  EXPECT_EQ(Reg().DeleteValue(key, "Gone"), platform::kErrFileNotFound);
}

TEST_F(RegistryContract, EnumerationAndKeyInformation) {
  RegKey key = CreateOk("Parent");
  opened_.push_back(key);
  for (const char* sub : {"Zed", "alpha", "Beta\\Inner"}) {
    RegKey child = 0;
    ASSERT_EQ(Reg().CreateKey(key, sub, platform::kKeyAllAccess, &child),
              platform::kErrSuccess);
    Reg().CloseKey(child);
  }
  ASSERT_EQ(Set(key, "LongerName", platform::kRegDword, "1234"),
            platform::kErrSuccess);
  ASSERT_EQ(Set(key, "b", platform::kRegBinary, "1234567"),
            platform::kErrSuccess);

  std::vector<std::string> names;
  std::string name;
  std::uint32_t index = 0;
  WinError error;
  while ((error = Reg().EnumKey(key, index, &name)) == platform::kErrSuccess) {
    names.push_back(name);
    ++index;
  }
  EXPECT_EQ(error, platform::kErrNoMoreItems);
  // Subkeys come sorted without regard to case, each in its own case.
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta", "Zed"}));

  platform::RegKeyInfo info;
  ASSERT_EQ(Reg().QueryInfoKey(key, &info), platform::kErrSuccess);
  EXPECT_EQ(info.subKeys, 3u);
  EXPECT_EQ(info.maxSubKeyLength, 5u);  // "alpha"
  EXPECT_EQ(info.values, 2u);
  EXPECT_EQ(info.maxValueNameLength, 10u);  // "LongerName"
  EXPECT_EQ(info.maxValueDataLength, 7u);
}

// A name needs more than 256 bytes as Wine allows it (256 characters) and in
// a double-byte code page (up to two bytes a character): it still comes
// whole, or a removal would leave the key behind.
TEST_F(RegistryContract, EnumerationGivesLongNamesWhole) {
  RegKey key = CreateOk("LongNames");
  opened_.push_back(key);
  const std::string longName(256, 'k');
  for (const std::string& sub : {longName, std::string("short")}) {
    RegKey child = 0;
    ASSERT_EQ(Reg().CreateKey(key, sub, platform::kKeyAllAccess, &child),
              platform::kErrSuccess);
    Reg().CloseKey(child);
  }
  std::string name;
  ASSERT_EQ(Reg().EnumKey(key, 0, &name), platform::kErrSuccess);
  EXPECT_EQ(name, longName);
  ASSERT_EQ(Reg().EnumKey(key, 1, &name), platform::kErrSuccess);
  EXPECT_EQ(name, "short");
  EXPECT_EQ(Reg().EnumKey(key, 2, &name), platform::kErrNoMoreItems);
}

TEST_F(RegistryContract, DeleteRefusesKeysWithSubkeys) {
  RegKey leaf = CreateOk("Gone\\Leaf");
  Reg().CloseKey(leaf);
  EXPECT_EQ(Reg().DeleteKey(kHkcu, Path("Gone")), platform::kErrAccessDenied);
  EXPECT_EQ(Reg().DeleteKey(kHkcu, Path("Gone\\Missing")),
            platform::kErrFileNotFound);
  EXPECT_EQ(Reg().DeleteKey(kHkcu, Path("gone\\LEAF")), platform::kErrSuccess);
  EXPECT_EQ(Reg().DeleteKey(kHkcu, Path("Gone")), platform::kErrSuccess);
  RegKey key = 0;
  EXPECT_EQ(Reg().OpenKey(kHkcu, Path("Gone"), platform::kKeyRead, &key),
            platform::kErrFileNotFound);
}

TEST_F(RegistryContract, ReadAccessRefusesWrites) {
  RegKey created = CreateOk("ReadOnly");
  Reg().CloseKey(created);
  RegKey key = 0;
  ASSERT_EQ(Reg().OpenKey(kHkcu, Path("ReadOnly"), platform::kKeyRead, &key),
            platform::kErrSuccess);
  opened_.push_back(key);
  EXPECT_EQ(Set(key, "v", platform::kRegSz, std::string("a\0", 2)),
            platform::kErrAccessDenied);
  std::uint32_t size = 0;
  EXPECT_EQ(Reg().QueryValue(key, "v", nullptr, nullptr, &size),
            platform::kErrFileNotFound);
}

}  // namespace
