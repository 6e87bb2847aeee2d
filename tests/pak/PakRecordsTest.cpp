// The header, directory entry and directory records against an in-memory
// stream: stored field order, defaults, short reads and exact write-back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "MemoryStream.h"
#include "pak/PakDirectory.h"
#include "pak/PakHeader.h"

namespace {

using pak::TvokPakDirectory;
using pak::TvokPakDirectoryItem;
using pak::TvokPakHeader;
using pak_test::MemoryStream;

// n bytes that differ from each other and from every default value.
std::string Patterned(std::size_t n, unsigned seed) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<char>((i * 131 + seed * 7 + 1) % 251 + 3);
  return bytes;
}

std::string Written(const TvokPakHeader& header) {
  MemoryStream out;
  EXPECT_FALSE(header.WriteTo(out));
  return out.Bytes();
}

std::string Written(const TvokPakDirectoryItem& item) {
  MemoryStream out;
  EXPECT_FALSE(item.WriteTo(out));
  return out.Bytes();
}

std::uint64_t Position(MemoryStream& stream) {
  std::uint64_t position = 0;
  EXPECT_FALSE(stream.Seek(0, platform::SeekOrigin::kCurrent, &position));
  return position;
}

TEST(PakHeader, NewHeaderBytes) {
  const std::string bytes = Written(TvokPakHeader());
  std::string expected("\x00\x00\x01\x00", 4);
  expected += std::string(8 + 50, '\0') + std::string(24, 'X');
  EXPECT_EQ(bytes, expected);
}

TEST(PakHeader, FieldsComeFromTheirStoredPositions) {
  std::string bytes(86, '\0');
  bytes.replace(0, 12, "\x34\x12\x78\x56\x04\x03\x02\x01\x0d\x0c\x0b\x0a", 12);
  bytes[12] = 'r';
  bytes[61] = 's';
  bytes[62] = 'f';
  bytes[85] = 'g';
  MemoryStream in(bytes);
  TvokPakHeader header;
  EXPECT_FALSE(header.ReadFrom(in));
  EXPECT_EQ(header.GetReserved1(), 0x1234);
  EXPECT_EQ(header.GetReserved2(), 0x5678);
  EXPECT_EQ(header.GetDirectoryOffset(), 0x01020304u);
  EXPECT_EQ(header.GetItemCount(), 0x0a0b0c0du);
  EXPECT_EQ(header.GetReservedArea().front(), 'r');
  EXPECT_EQ(header.GetReservedArea().back(), 's');
  EXPECT_EQ(header.GetFiller().front(), 'f');
  EXPECT_EQ(header.GetFiller().back(), 'g');
  EXPECT_EQ(Written(header), bytes);
  EXPECT_EQ(Position(in), 86u);
}

// A file that ends inside the header: the bytes that exist are taken (also
// the low bytes of a field cut in two), the rest keeps the new header's
// defaults.
TEST(PakHeader, ShortReadKeepsDefaults) {
  const std::string full = Patterned(86, 1);
  const std::string defaults = Written(TvokPakHeader());
  for (std::size_t length : {0, 1, 2, 3, 5, 8, 11, 12, 13, 61, 62, 63, 85}) {
    MemoryStream in(full.substr(0, length));
    TvokPakHeader header;
    EXPECT_FALSE(header.ReadFrom(in));
    EXPECT_EQ(Written(header), full.substr(0, length) + defaults.substr(length))
        << "file of " << length << " bytes";
  }
}

TEST(PakDirectoryItem, FieldsComeFromTheirStoredPositions) {
  std::string bytes(266, '\0');
  bytes.replace(0, 8, "one.dll\0", 8);
  bytes.replace(256, 10, "\x02\x01\x40\x30\x20\x10\x0d\x0c\x0b\x0a", 10);
  MemoryStream in(bytes);
  TvokPakDirectoryItem item;
  EXPECT_FALSE(item.ReadFrom(in));
  EXPECT_EQ(item.GetName(), "one.dll");
  EXPECT_EQ(item.GetReserved(), 0x0102);
  EXPECT_EQ(item.GetOffset(), 0x10203040u);
  EXPECT_EQ(item.GetSize(), 0x0a0b0c0du);
  EXPECT_EQ(Position(in), 266u);
}

// Name fields as they are found in packages; every one is written back
// byte for byte.
TEST(PakDirectoryItem, NameFieldsSurviveWriteBack) {
  struct Case {
    const char* what;
    std::string nameField;
    std::string name;
  };
  const std::string longName = std::string(255, 'a') + "z";
  const Case cases[] = {
      {"NUL-padded", std::string("docs/readme.txt") + std::string(241, '\0'),
       "docs/readme.txt"},
      {"256 characters, no NUL", longName, longName},
      {"bytes after the first NUL",
       std::string("a.ex_\0old-name.exe", 18) + std::string(238, 'Q'), "a.ex_"},
      {"empty", std::string(1, '\0') + Patterned(255, 2), ""},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.nameField + Patterned(10, 3);
    MemoryStream in(bytes);
    TvokPakDirectoryItem item;
    EXPECT_FALSE(item.ReadFrom(in)) << c.what;
    EXPECT_EQ(item.GetName(), c.name) << c.what;
    EXPECT_EQ(Written(item), bytes) << c.what;
  }
}

TEST(PakDirectoryItem, ShortReadKeepsZeros) {
  const std::string full = Patterned(266, 4);
  for (std::size_t length : {0, 100, 256, 257, 259, 262, 265}) {
    MemoryStream in(full.substr(0, length));
    TvokPakDirectoryItem item;
    EXPECT_FALSE(item.ReadFrom(in));
    EXPECT_EQ(Written(item),
              full.substr(0, length) + std::string(266 - length, '\0'))
        << "entry of " << length << " bytes";
  }
}

TEST(PakDirectoryItem, SetNameRefusesMoreThan256Characters) {
  TvokPakDirectoryItem item;
  EXPECT_TRUE(item.SetName(std::string(256, 'n')));
  EXPECT_EQ(item.GetName(), std::string(256, 'n'));
  EXPECT_TRUE(item.SetName("b"));
  EXPECT_EQ(Written(item).substr(0, 256), "b" + std::string(255, '\0'));
  EXPECT_FALSE(item.SetName(std::string(257, 'n')));
  EXPECT_EQ(item.GetName(), "b");
}

TEST(PakDirectory, ReadsEntriesInFileOrderAndWritesThemBack) {
  std::string bytes;
  for (const char* name : {"first", "second", "third"})
    bytes += name + std::string(256 - std::string(name).size(), '\0') +
             Patterned(10, static_cast<unsigned>(bytes.size()));
  MemoryStream in(bytes + "tail");
  TvokPakDirectory directory;
  EXPECT_FALSE(directory.ReadFrom(in, 3));
  ASSERT_EQ(directory.Count(), 3u);
  EXPECT_EQ(directory.Items(0).GetName(), "first");
  EXPECT_EQ(directory.Items(2).GetName(), "third");
  EXPECT_THROW(directory.Items(3), std::out_of_range);

  MemoryStream out;
  EXPECT_FALSE(directory.WriteTo(out));
  EXPECT_EQ(out.Bytes(), bytes);

  directory.Clear();
  EXPECT_EQ(directory.Count(), 0u);
  MemoryStream none;
  EXPECT_FALSE(directory.WriteTo(none));
  EXPECT_EQ(none.Bytes().size(), 0u);
}

TEST(PakDirectory, HoldsAtMost65535Entries) {
  TvokPakDirectory directory;
  MemoryStream zeros(std::string(266 * 10, '\0'));
  // The file ends early: zero entries.
  EXPECT_FALSE(directory.ReadFrom(zeros, 0xFFFF));
  EXPECT_EQ(directory.Count(), 0xFFFFu);
  EXPECT_FALSE(directory.Add(std::make_unique<TvokPakDirectoryItem>()));
  EXPECT_EQ(directory.Count(), 0xFFFFu);
}

}  // namespace
