// The directory reader: finding the end record, loading or streaming the
// central directory, and the fields it hands over per member.
#include "ZipTestKit.h"
#include "support/ByteStrings.h"
#include "unzip/ZipRead.h"

namespace ziptest {
namespace {

using unzip::TZipListing;

class ZipReadTest : public UnzipTest {
 protected:
  // Lists the archive: the result of OpenZipListing, then the names of the
  // members delivered, and the final result.
  struct Listing {
    int openResult = 0;
    int endResult = 0;
    std::uint16_t total = 0;
    std::vector<std::string> names;
  };
  Listing List(const std::string& bytes) {
    files().PutFile("C:\\l.zip", bytes);
    Listing out;
    TZipListing listing;
    int r = out.openResult =
        unzip::OpenZipListing("C:\\l.zip", listing, out.total);
    while (r == 0) {
      out.names.emplace_back(listing.FileName);
      r = unzip::NextZipEntry(listing);
    }
    out.endResult = r;
    EXPECT_EQ(listing.DirBuffer, nullptr);
    EXPECT_EQ(unzip::NextZipEntry(listing), -2);  // closed
    unzip::CloseZipListing(listing);
    EXPECT_EQ(files().OpenFileCount(), 0u);
    return out;
  }
};

std::string EndRecord(std::uint16_t entries, std::uint32_t directoryOffset) {
  return std::string("PK\x05\x06", 4) + std::string(4, '\0') +
         testbytes::Le16(entries) + testbytes::Le16(entries) +
         std::string(4, '\0') + testbytes::Le32(directoryOffset) +
         std::string(2, '\0');
}

TEST_F(ZipReadTest, ArchivesWithoutListableMembers) {
  struct Case {
    const char* what;
    std::string bytes;
    int openResult;
  };
  const Case cases[] = {
      {"empty file", "", -1},
      {"shorter than an end record", "PK\x05\x06" + std::string(10, '\0'), -1},
      {"no signature anywhere, 10000 bytes", std::string(10000, 'P'), -1},
      {"end record cut off by the end of the file",
       std::string(100, 'x') + EndRecord(0, 0).substr(0, 21), -1},
      {"only an end record", EndRecord(0, 0), -2},
      {"end record within the first 46 bytes",
       std::string(20, 'x') + EndRecord(1, 0), -2},
      {"directory offset behind the end record",
       std::string(60, 'x') + EndRecord(1, 200), -2},
      {"directory offset not at a central header",
       BuildZip({StoredMember("a.txt", "aa")},
                ArchiveOptions{std::nullopt, 3u, ""}),
       1},
      {"directory offset at the end record itself",
       std::string(60, 'x') + EndRecord(0, 60), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(List(c.bytes).openResult, c.openResult);
  }
  TZipListing listing;
  std::uint16_t total = 0;
  EXPECT_EQ(unzip::OpenZipListing("C:\\missing.zip", listing, total), -1);
}

TEST_F(ZipReadTest, UsesTheLastEndRecordWithRoomBehindIt) {
  const std::vector<Member> members = {StoredMember("a.txt", "aa"),
                                       StoredMember("b.txt", "bb")};
  const std::string plain = BuildZip(members);
  const auto directoryOffset =
      static_cast<std::uint32_t>(plain.find("PK\x01\x02"));
  // A second record inside the comment, pointing at the same directory but
  // stating 7 entries: when it is whole, it wins.
  ArchiveOptions whole;
  whole.comment = EndRecord(7, directoryOffset);
  const Listing a = List(BuildZip(members, whole));
  EXPECT_EQ(a.total, 7);
  EXPECT_EQ(a.names, (std::vector<std::string>{"a.txt", "b.txt"}));
  // A signature with fewer than 22 bytes behind it is passed over.
  ArchiveOptions cut;
  cut.comment = EndRecord(7, directoryOffset).substr(0, 12);
  EXPECT_EQ(List(BuildZip(members, cut)).total, 2);
}

TEST_F(ZipReadTest, EndRecordFoundFarFromTheEnd) {
  // The search walks back through overlapping 4096-byte chunks; put the
  // record across a chunk boundary, far from the end.
  ArchiveOptions options;
  options.comment = std::string(9000, 'c');
  const Listing l = List(BuildZip({StoredMember("x", "1")}, options));
  EXPECT_EQ(l.openResult, 0);
  EXPECT_EQ(l.names, std::vector<std::string>{"x"});
}

TEST_F(ZipReadTest, MemberFields) {
  Member dir = StoredMember("docs/sub/", "");
  dir.attributes = 0x10;
  Member unixMade = StoredMember("unix/dir/", "");
  unixMade.attributes = 0x10;
  unixMade.host = 3;
  Member commented = DeflatedMember("c.txt", "hello hello hello");
  commented.comment = "a member comment";
  commented.flags = 0x0808;
  commented.dosDateTime = 0x12345678;
  const std::string longName(300, 'n');
  const std::string bytes =
      BuildZip({dir, unixMade, commented, StoredMember(longName, "z")});
  files().PutFile("C:\\l.zip", bytes);
  TZipListing l;
  std::uint16_t total = 0;
  ASSERT_EQ(unzip::OpenZipListing("C:\\l.zip", l, total), 0);
  EXPECT_EQ(total, 4);
  EXPECT_STREQ(l.FileName, "docs\\sub\\");
  EXPECT_EQ(l.Attributes, 0x10);
  EXPECT_EQ(l.LocalHeaderOffset, 0);
  ASSERT_EQ(unzip::NextZipEntry(l), 0);
  EXPECT_STREQ(l.FileName, "unix\\dir\\");
  EXPECT_EQ(l.Attributes, 0);  // made on a host other than MS-DOS
  ASSERT_EQ(unzip::NextZipEntry(l), 0);
  EXPECT_STREQ(l.FileName, "c.txt");
  EXPECT_EQ(l.Method, 8);
  EXPECT_EQ(l.Flags, 0x0808);
  EXPECT_EQ(l.DosDateTime, 0x12345678u);
  EXPECT_EQ(l.Crc32, commented.crc);
  EXPECT_EQ(l.CompressedSize, static_cast<std::int32_t>(commented.data.size()));
  EXPECT_EQ(l.UncompressedSize, 17);
  // The first "c.txt" is the name in its local header, 30 bytes in.
  EXPECT_EQ(l.LocalHeaderOffset,
            static_cast<std::int32_t>(bytes.find("c.txt") - 30));
  ASSERT_EQ(unzip::NextZipEntry(l), 0);  // past the comment
  EXPECT_EQ(std::string(l.FileName), longName.substr(0, 259));
  EXPECT_EQ(unzip::NextZipEntry(l), 1);
  unzip::CloseZipListing(l);
}

TEST_F(ZipReadTest, LargeDirectoryIsStreamedThroughTheWindow) {
  std::vector<Member> members;
  for (int i = 0; i < 1500; ++i) {
    char name[80];
    std::snprintf(name, sizeof name,
                  "folder-with-a-long-name/member-number-%05d-of-many.txt", i);
    members.push_back(StoredMember(name, std::to_string(i)));
  }
  const std::string bytes = BuildZip(members);
  ASSERT_GE(bytes.size() - bytes.find("PK\x01\x02"), 100000u);
  files().PutFile("C:\\l.zip", bytes);
  TZipListing l;
  std::uint16_t total = 0;
  ASSERT_EQ(unzip::OpenZipListing("C:\\l.zip", l, total), 0);
  EXPECT_EQ(l.DirBufferSize, unzip::kDirWindowSize);
  EXPECT_EQ(files().OpenFileCount(), 1u);  // held open while streaming
  int count = 0;
  int r = 0;
  for (; r == 0; r = unzip::NextZipEntry(l)) {
    char expected[80];
    std::snprintf(expected, sizeof expected,
                  "folder-with-a-long-name\\member-number-%05d-of-many.txt",
                  count);
    ASSERT_STREQ(l.FileName, expected);
    ++count;
  }
  EXPECT_EQ(r, 1);
  EXPECT_EQ(count, 1500);
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

TEST_F(ZipReadTest, HeaderLongerThanTheWindowEndsTheListing) {
  Member huge = StoredMember("big", "1");
  huge.comment = std::string(64100, 'k');
  const Listing l = List(
      BuildZip({StoredMember("first", "1"), huge, StoredMember("after", "2")}));
  EXPECT_EQ(l.names, std::vector<std::string>{"first"});
  EXPECT_EQ(l.endResult, 1);
}

}  // namespace
}  // namespace ziptest
