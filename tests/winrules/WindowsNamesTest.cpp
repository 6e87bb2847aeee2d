// The names Windows can create: a pure rule, no backend.
#include <gtest/gtest.h>

#include <string>

#include "winrules/WindowsNames.h"

namespace winrules {
namespace {

TEST(UncreatableNameReason, RefusesWhatWindowsCannotCreate) {
  struct Case {
    std::string name, reason;
  } cases[] = {
      {"ReadMe.txt", ""},
      {"A Sample.veltan_", ""},
      {".profile", ""},     // a leading dot is fine
      {"caf\xE9", ""},      // any byte from 0x80 up
      {"console.txt", ""},  // only the whole stem is a device
      {"COM10", ""},
      {"LPT0", ""},
      {"", "is empty"},
      {"a*b", "holds '*'"},
      {"a?b", "holds '?'"},
      {"a<b", "holds '<'"},
      {"a>b", "holds '>'"},
      {"a|b", "holds '|'"},
      {"a\"b", "holds '\"'"},
      {"a:b", "holds ':'"},
      {"a/b", "holds '/'"},
      {"a\\b", "holds '\\'"},
      {"tab\there", "holds a control character"},
      {std::string("nul\0byte", 8), "holds a control character"},
      {"name.", "ends in a dot"},
      {"..", "ends in a dot"},
      {"name ", "ends in a blank"},
      {"CON", "is a device name"},
      {"nul.txt", "is a device name"},
      {"Aux.tar.gz", "is a device name"},
      {"com1", "is a device name"},
      {"LPT9.log", "is a device name"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UncreatableNameReason(c.name, CodePage()), c.reason) << c.name;
}

// Read by character: the second byte of a double-byte character is no '\'
// or '|' (katakana "so" 0x83 0x5C, "ha" 0x83 0x6E, the kanji 0x8F 0x7C).
TEST(UncreatableNameReason, DoubleByteCharactersEndingInASeparatorByte) {
  const CodePage japanese = CodePage::ForNumber(932);
  for (const char* name : {"\x83\x5C.txt", "a\x8F\x7C", "\x83\x5C\x83\x6E"})
    EXPECT_EQ(UncreatableNameReason(name, japanese), "") << name;
  EXPECT_EQ(UncreatableNameReason("\x83\x5C.txt", CodePage()), "holds '\\'");
  EXPECT_EQ(UncreatableNameReason("\x83\x5C\\x", japanese), "holds '\\'");
}

}  // namespace
}  // namespace winrules
