// Walking ANSI text by character: the lead bytes of the double-byte code
// pages and the searches that never take a second byte for a character.
#include "winrules/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace winrules {
namespace {

TEST(CodePage, LeadBytesOfTheDoubleByteCodePages) {
  const struct {
    std::uint32_t number;
    std::string leads, others;
  } cases[] = {
      {932, "\x81\x9F\xE0\xFC", std::string("\x80\xA0\xDF\xFD\xFF\x5C\0", 7)},
      {936, "\x81\xFE", "\x80\xFF\x7F"},
      {949, "\x81\xFE", "\x80\xFF\x7F"},
      {950, "\x81\xFE", "\x80\xFF\x7F"},
      {1252, "", "\x81\x83\xE0\xFE"},
  };
  for (const auto& c : cases) {
    const CodePage codePage = CodePage::ForNumber(c.number);
    EXPECT_EQ(codePage.Number(), c.number);
    for (char b : c.leads) EXPECT_TRUE(codePage.IsLeadByte(b)) << c.number;
    for (char b : c.others) EXPECT_FALSE(codePage.IsLeadByte(b)) << c.number;
  }
  EXPECT_EQ(CodePage().Number(), 1252u);
  EXPECT_FALSE(CodePage().IsLeadByte('\x83'));
}

TEST(CodePage, StepsOverTheSecondByteAsCharNextDoes) {
  const CodePage japanese = CodePage::ForNumber(932);
  const std::string text("a\x83\x5C\x83", 4);
  EXPECT_EQ(japanese.NextChar(text, 0), 1u);
  EXPECT_EQ(japanese.NextChar(text, 1), 3u);
  EXPECT_EQ(japanese.NextChar(text, 3), 4u);  // a lead byte at the end
  EXPECT_EQ(japanese.NextChar(std::string("\x83\0x", 3), 0), 1u);
  EXPECT_EQ(CodePage().NextChar(text, 1), 2u);
}

TEST(CodePage, SearchesFindOnlyWholeCharacters) {
  const CodePage japanese = CodePage::ForNumber(932);
  const CodePage western;
  // "C:\" katakana "so" "\x" "so": bytes 0x5C at 2, 4, 5 and 8.
  const std::string path = "C:\\\x83\x5C\\x\x83\x5C";
  EXPECT_EQ(japanese.FindFirstOf(path, "\\/", 3), 5u);
  EXPECT_EQ(western.FindFirstOf(path, "\\/", 3), 4u);
  EXPECT_EQ(japanese.FindLastOf(path, "\\:"), 5u);
  EXPECT_EQ(western.FindLastOf(path, "\\:"), 8u);
  EXPECT_EQ(japanese.FindFirstOf("\x83\x5C", "\\"), std::string::npos);
  EXPECT_EQ(japanese.FindLastOf("", "\\"), std::string::npos);
  EXPECT_FALSE(japanese.EndsWith(path, '\\'));
  EXPECT_TRUE(western.EndsWith(path, '\\'));
  EXPECT_TRUE(japanese.EndsWith(path + "\\", '\\'));
  // '|' (0x7C) is a second byte too.
  EXPECT_EQ(japanese.FindFirstOf("\x83\x7C", "|"), std::string::npos);
  // A word found on a second byte is passed over for its next occurrence.
  // 0x83 'A' 'B' 'A' 'B': in 932 the first 'A' is a second byte.
  const std::string twice = "\x83\x41\x42\x41\x42";
  EXPECT_EQ(japanese.Find(twice, "AB"), 3u);
  EXPECT_EQ(western.Find(twice, "AB"), 1u);
  EXPECT_EQ(japanese.Find(twice.substr(0, 3), "AB"), std::string::npos);
  EXPECT_EQ(japanese.Find(path, "\\x", 3), 5u);
}

}  // namespace
}  // namespace winrules
