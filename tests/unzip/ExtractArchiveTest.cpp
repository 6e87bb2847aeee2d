// ExtractZipArchive and ExtractZipMember as the stub uses them: messages,
// progress texts, the abort key, replacing files, folders, data
// descriptors, refused members and destinations.
#include <algorithm>

#include "ImplodeEncoder.h"
#include "ReduceEncoder.h"
#include "ShrinkEncoder.h"
#include "ZipTestKit.h"
#include "unzip/ProgressLabel.h"
#include "unzip/Unzip.h"

namespace ziptest {
namespace {

class ExtractArchiveTest : public UnzipTest {
 protected:
  void SetUp() override {
    UnzipTest::SetUp();
    unzip::ProgressLabel = ui().CreatePlainWindow(
        0, "STATIC", "Extracting, 0% complete", 0, 0, 0, 250, 20, 0, 0);
  }
  unzip::TArchiveOutcome Run(const std::vector<Member>& members,
                             const std::string& folder = "C:\\dest",
                             const ArchiveOptions& options = {}) {
    files().PutFile(kArchive, BuildZip(members, options));
    const unzip::TArchiveOutcome outcome =
        unzip::ExtractZipArchive(kArchive, folder);
    EXPECT_EQ(files().OpenFileCount(), 0u);
    return outcome;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& box : ui().MessageBoxes()) {
      EXPECT_EQ(box.caption, "Installer");
      EXPECT_EQ(box.owner, 0u);
      EXPECT_EQ(box.type, platform::kMbOk);
      texts.push_back(box.text);
    }
    return texts;
  }
  std::vector<std::string> ProgressTexts() {
    return ui().Window(unzip::ProgressLabel)->textLog;
  }
};

using Texts = std::vector<std::string>;
using unzip::TArchiveOutcome;

TEST_F(ExtractArchiveTest, ArchivesThatCannotBeListed) {
  files().PutFile("C:\\notzip.zip", std::string(5000, 'n'));
  files().PutFile("C:\\empty.zip", BuildZip({}));
  for (const char* archive :
       {"C:\\some\\where\\missing.zip", "C:\\notzip.zip", "C:\\empty.zip"})
    EXPECT_EQ(unzip::ExtractZipArchive(archive, "C:\\dest"),
              TArchiveOutcome::kDamaged)
        << archive;
  EXPECT_EQ(
      Messages(),
      (Texts{"The specified file, missing.zip is not found or not a ZIP file!",
             "Error reading Zipfile!", "Error in Zip file structure!"}));
}

TEST_F(ExtractArchiveTest, ProgressForSixMembersAndNoMessage) {
  std::vector<Member> members;
  for (int i = 0; i < 6; ++i)
    members.push_back(
        DeflatedMember("m" + std::to_string(i), SampleText(3000, i)));
  Run(members);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ProgressTexts(),
            (Texts{"Extracting, 16% complete", "Extracting, 33% complete",
                   "Extracting, 50% complete", "Extracting, 66% complete",
                   "Extracting, 83% complete", "Extracting, 100% complete"}));
  EXPECT_GE(ui().Window(unzip::ProgressLabel)->repaints, 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(files().FileContent("C:\\dest\\m" + std::to_string(i)),
              SampleText(3000, i));
}

TEST_F(ExtractArchiveTest, MembersOfAStreamedDirectoryAllExtract) {
  // The listing holds the archive open while each member opens it again.
  std::vector<Member> members;
  for (int i = 0; i < 800; ++i)
    members.push_back(StoredMember(
        std::string(90, 'p') + "/" + std::to_string(i), std::to_string(i * 7)));
  Run(members);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(files().PathsUnder("C:\\dest\\" + std::string(90, 'p')).size(),
            800u);
  EXPECT_EQ(files().FileContent("C:\\dest\\" + std::string(90, 'p') + "\\799"),
            std::to_string(799 * 7));
}

TEST_F(ExtractArchiveTest, EndRecordStatingZeroEntriesShowsComplete) {
  ArchiveOptions zero;
  zero.entryCount = 0;
  Run({StoredMember("a", "1"), StoredMember("b", "2")}, "C:\\dest", zero);
  EXPECT_EQ(ProgressTexts(),
            (Texts{"Extracting, 100% complete", "Extracting, 100% complete"}));
  EXPECT_EQ(files().FileContent("C:\\dest\\b"), "2");
}

TEST_F(ExtractArchiveTest, ReadOnlyFileIsReplacedAndTakesTheMembersAttributes) {
  files().PutFile("C:\\dest\\r.txt", "old",
                  platform::kAttrReadOnly | platform::kAttrHidden);
  Member m = StoredMember("r.txt", "new content");
  m.attributes = 0x21;
  Run({m});
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(files().FileContent("C:\\dest\\r.txt"), "new content");
  EXPECT_EQ(files().GetAttributes("C:\\dest\\r.txt"), 0x21u);
}

TEST_F(ExtractArchiveTest,
       FoldersAreMadeAndTheCurrentDirectoryStaysInTheDeepest) {
  Member folder = StoredMember("empty/", "");
  folder.attributes = 0x10;
  Member flagged =
      StoredMember("flagged", "");  // directory attribute without a slash
  flagged.attributes = 0x10;
  Run({folder, flagged, StoredMember("a/b/c.txt", "deep")});
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(files().FolderExists("C:\\dest\\empty"));
  EXPECT_TRUE(files().FolderExists("C:\\dest\\flagged"));
  EXPECT_EQ(files().FileContent("C:\\dest\\a\\b\\c.txt"), "deep");
  EXPECT_EQ(files().CurrentDirectory(), "C:\\dest\\a\\b");
  EXPECT_EQ(files().PathsUnder("C:\\dest").size(), 5u);
}

TEST_F(ExtractArchiveTest, RelativePathsAreResolvedOnceAtTheStart) {
  files().PutFolder("C:\\base");
  ASSERT_EQ(files().ChangeDirectory("C:\\base"), platform::kErrSuccess);
  files().PutFile("C:\\base\\r.zip", BuildZip({StoredMember("a/b/one.txt", "1"),
                                               StoredMember("two.txt", "2")}));
  unzip::ExtractZipArchive("r.zip", "rel");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(files().FileContent("C:\\base\\rel\\a\\b\\one.txt"), "1");
  EXPECT_EQ(files().FileContent("C:\\base\\rel\\two.txt"), "2");
}

TEST_F(ExtractArchiveTest, MembersThatAreReportedAndSkipped) {
  Member method7 = StoredMember("m7", "x");
  method7.method = method7.centralMethod.emplace(7);
  Member method12 = StoredMember("m12", "x");
  method12.method = method12.centralMethod.emplace(12);
  Member encrypted = StoredMember("enc", "x");
  encrypted.flags = 1;
  Member badCrc = DeflatedMember("crc", "some text");
  badCrc.crc ^= 1;
  files().PutFolder("C:\\dest\\blocked");  // a folder where a file should go
  Run({method7, method12, encrypted, badCrc, StoredMember("blocked", "b"),
       StoredMember("last", "ok")});
  EXPECT_EQ(Messages(),
            (Texts{"ZIP Format not supported!", "Unknown pack method!",
                   "File encrypted, skipped!", "CRC-Error!",
                   "Write error! on blocked"}));
  for (const char* name : {"m7", "m12", "enc", "crc"})
    EXPECT_FALSE(files().FileExists(std::string("C:\\dest\\") + name)) << name;
  EXPECT_EQ(files().FileContent("C:\\dest\\last"), "ok");
}

TEST_F(ExtractArchiveTest, DestinationsThatAreRefusedBeforeAnythingIsWritten) {
  const std::string folder = "C:\\" + std::string(240, 'd');
  files().PutFolder(folder);
  const std::string longName = std::string(30, 'n');
  files().PutFile("C:\\escaped.txt", "outside", platform::kAttrReadOnly);
  Run({StoredMember(longName, "too long"),
       StoredMember("../escaped.txt", "climb"), StoredMember("fits", "ok")},
      folder);
  EXPECT_EQ(Messages(), (Texts{"Write error! on " + longName,
                               "Write error! on ..\\escaped.txt"}));
  EXPECT_EQ(files().PathsUnder(folder), Texts{"fits"});
  EXPECT_EQ(files().FileContent("C:\\escaped.txt"), "outside");
  EXPECT_EQ(files().GetAttributes("C:\\escaped.txt"), platform::kAttrReadOnly);
}

TEST_F(ExtractArchiveTest, EmptyNameComponentsAreDropped) {
  // As other extractors read them: "/top/a.txt" is top\a.txt under the
  // destination, never a path from the root.
  Member folder = StoredMember("/lead/", "");
  folder.attributes = 0x10;
  Run({StoredMember("/top/a.txt", "a"), StoredMember("//two/b.txt", "b"),
       StoredMember("mid//c.txt", "c"), folder});
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(files().FileContent("C:\\dest\\top\\a.txt"), "a");
  EXPECT_EQ(files().FileContent("C:\\dest\\two\\b.txt"), "b");
  EXPECT_EQ(files().FileContent("C:\\dest\\mid\\c.txt"), "c");
  EXPECT_TRUE(files().FolderExists("C:\\dest\\lead"));
  EXPECT_EQ(files().PathsUnder("C:\\dest").size(), 7u);
  EXPECT_FALSE(files().FolderExists("C:\\top"));
}

// A component that Windows trims to "." or ".." is refused as ".." is: the
// Windows 95 family reads "..." as two levels up, and ".. " is ".." once its
// blank is gone. Names that merely start or end with dots are plain names.
TEST_F(ExtractArchiveTest, NamesWithADotComponentAreRefused) {
  std::vector<Member> members;
  Texts refused;
  for (std::string name : {"../up.txt", ".. /up.txt", ".../up.txt",
                           "a/.. /up.txt", "a/. ./up.txt", "a/..."}) {
    members.push_back(StoredMember(name, "x"));
    std::replace(name.begin(), name.end(), '/', '\\');
    refused.push_back("Write error! on " + name);
  }
  members.push_back(StoredMember("..a/b..c", "plain"));
  files().PutFolder("C:\\work\\dest");
  EXPECT_EQ(Run(members, "C:\\work\\dest"), TArchiveOutcome::kDamaged);
  EXPECT_EQ(Messages(), refused);
  EXPECT_EQ(files().PathsUnder("C:\\work"),
            (Texts{"dest\\", "dest\\..a\\", "dest\\..a\\b..c"}));
}

// "." names the folder it stands in: tar-like archivers name every member
// "./readme.txt", and "./" alone is the destination itself.
TEST_F(ExtractArchiveTest, SelfComponentsAreDropped) {
  Member top = StoredMember("./", "");
  top.attributes = 0x10;
  Member docs = StoredMember("./docs/", "");
  docs.attributes = 0x10;
  EXPECT_EQ(Run({top, docs, StoredMember("./readme.txt", "r"),
                 StoredMember("./docs/./guide.txt", "g"),
                 StoredMember("b/./././c.txt", "c")}),
            TArchiveOutcome::kComplete);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(
      files().PathsUnder("C:\\dest"),
      (Texts{"b\\", "b\\c.txt", "docs\\", "docs\\guide.txt", "readme.txt"}));
}

// The caller's last word to the user follows from the worst failure: a
// damaged archive outweighs a member that could not be written.
TEST_F(ExtractArchiveTest, OutcomeNamesTheWorstFailure) {
  Member badCrc = DeflatedMember("crc", "some text");
  badCrc.crc ^= 1;
  const Member blocked = StoredMember("blocked", "b");
  const Member plain = StoredMember("plain", "p");
  const Member climbing = StoredMember("../up.txt", "u");
  const Member tooLong = StoredMember(std::string(252, 'n'), "l");
  const struct {
    const char* name;
    std::vector<Member> members;
    TArchiveOutcome outcome;
  } cases[] = {
      {"whole", {plain}, TArchiveOutcome::kComplete},
      {"crc", {plain, badCrc}, TArchiveOutcome::kDamaged},
      {"unwritable", {blocked, plain}, TArchiveOutcome::kNotWritten},
      {"unwritable then crc", {blocked, badCrc}, TArchiveOutcome::kDamaged},
      {"climbing name", {climbing}, TArchiveOutcome::kDamaged},
      {"path too long", {tooLong}, TArchiveOutcome::kNotWritten},
  };
  files().PutFolder("C:\\dest\\blocked");
  for (const auto& c : cases) EXPECT_EQ(Run(c.members), c.outcome) << c.name;
}

TEST_F(ExtractArchiveTest, FolderPathIsMeasuredWithItsAddedBackslash) {
  files().PutFile(kArchive, BuildZip({StoredMember("x", "")}));
  const std::string folder259 =
      "C:\\" + std::string(256, 'f');  // 259 characters
  ASSERT_EQ(folder259.size(), 259u);
  EXPECT_EQ(unzip::ExtractZipMember(kArchive, folder259, 0x10, 0, 0, {}),
            unzip::kUnzipWriteError);
  EXPECT_FALSE(files().FolderExists(folder259));
  const std::string folder258 = folder259.substr(0, 258);
  EXPECT_EQ(unzip::ExtractZipMember(kArchive, folder258, 0x10, 0, 0, {}),
            unzip::kUnzipOk);
  EXPECT_TRUE(files().FolderExists(folder258));
}

// One member of every method holding text, flag bit 3 set and a data
// descriptor behind the data.
std::vector<Member> DescribedMembers(const std::string& text,
                                     bool zeroLocalSizes,
                                     bool descriptorSignature) {
  TImplodeChoices implode;
  implode.LiteralTree = true;
  std::vector<Member> members = {
      StoredMember("stored", text),
      StoredMember("storedEmpty", ""),
      RawMember("shrunk", 1, ShrinkEncode(text, {}), text),
      RawMember("reduced", 3, ReduceEncode(text, {2}), text),
      RawMember("imploded", 6, ImplodeEncode(text, implode), text,
                ImplodeFlags(implode)),
      DeflatedMember("deflated", text),
  };
  for (Member& m : members) {
    m.flags |= 8;
    m.zeroLocalSizes = zeroLocalSizes;
    m.writeDescriptor = true;
    m.descriptorSignature = descriptorSignature;
  }
  return members;
}

TEST_F(ExtractArchiveTest, MembersWithDataDescriptorsExtractByEveryMethod) {
  // Local sizes 0: Deflate ends by its final block, the other methods take
  // their sizes from the central directory. The descriptor's signature is
  // optional (APPNOTE 4.3.9.3).
  const std::string text = SampleText(5000, 9);
  for (bool zeroLocalSizes : {true, false})
    for (bool signature : {true, false}) {
      const std::string folder = std::string("C:\\") +
                                 (zeroLocalSizes ? "zero" : "given") +
                                 (signature ? "-signed" : "-unsigned");
      SCOPED_TRACE(folder);
      const std::vector<Member> members =
          DescribedMembers(text, zeroLocalSizes, signature);
      Run(members, folder);
      for (const Member& m : members)
        EXPECT_TRUE(files().FileContent(folder + "\\" + m.name) ==
                    (m.name == "storedEmpty" ? "" : text))
            << m.name;
    }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ExtractArchiveTest, DescriptorWithAWrongCrcIsACrcError) {
  for (bool signature : {true, false}) {
    SCOPED_TRACE(signature ? "descriptor signature"
                           : "no descriptor signature");
    Member m =
        DescribedMembers("some text", true, signature).back();  // deflated
    m.crc ^= 1;
    files().PutFile(kArchive, BuildZip({m}));
    EXPECT_EQ(
        unzip::ExtractZipMember(kArchive, kOutput, 0x20, 0, 0, {m.crc, 0, 0}),
        unzip::kUnzipCrcError);
    EXPECT_FALSE(files().FileExists(kOutput));
  }
}

TEST_F(ExtractArchiveTest, DescriptorJustBehindAnInputBlock) {
  // Sizes in the local header as well: the input stops 2 bytes past the
  // compressed size, so a descriptor that straddles the next 2048-byte
  // block (sizes 2041 to 2045 modulo 2048) is read from the archive
  // itself. Deflate stored blocks make the sizes exact; Reduce and Implode
  // stop at their uncompressed size, so padding does.
  for (std::uint32_t size = 2036; size <= 2050; ++size) {
    SCOPED_TRACE("compressed size " + std::to_string(size));
    const std::string plain = SampleBinary(size - 5, size);
    BitWriter block;
    block.Put(1, 1)
        .Put(0, 2)
        .AlignToByte()
        .Put(size - 5, 16)
        .Put(~(size - 5) & 0xFFFF, 16);
    std::vector<Member> members = {
        RawMember("deflated", 8, block.Bytes() + plain, plain)};
    if (size >= 2041 && size <= 2045) {
      const std::string text = SampleText(3000, size);
      const std::string reduced = ReduceEncode(text, {4});
      const std::string imploded = ImplodeEncode(text, {});
      ASSERT_LT(reduced.size(), size);
      ASSERT_LT(imploded.size(), size);
      members.push_back(
          RawMember("reduced", 5,
                    reduced + std::string(size - reduced.size(), 'p'), text));
      members.push_back(
          RawMember("imploded", 6,
                    imploded + std::string(size - imploded.size(), 'p'), text));
    }
    for (Member& m : members) {
      m.flags |= 8;
      m.writeDescriptor = true;
    }
    const std::string folder = "C:\\size" + std::to_string(size);
    Run(members, folder);
    for (const Member& m : members)
      EXPECT_TRUE(files().FileContent(folder + "\\" + m.name).has_value())
          << m.name;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ExtractArchiveTest, EscapeDuringTheSecondOfThreeMembers) {
  // Each member is 40000 stored bytes: two 32 KiB blocks, two polls.
  std::vector<Member> members;
  for (int i = 1; i <= 3; ++i)
    members.push_back(
        StoredMember("big" + std::to_string(i), SampleBinary(40000, i)));
  ui().SetKeyDownFromPoll(platform::kVkEscape, 3);
  EXPECT_EQ(Run(members), TArchiveOutcome::kAbortedByUser);
  EXPECT_EQ(Messages(), (Texts{"Aborted by user!", "Unzipping aborted!"}));
  EXPECT_TRUE(files().FileExists("C:\\dest\\big1"));
  EXPECT_FALSE(files().FileExists("C:\\dest\\big2"));
  EXPECT_FALSE(files().FileExists("C:\\dest\\big3"));
  EXPECT_EQ(ProgressTexts().size(), 2u);
}

TEST_F(ExtractArchiveTest, StoredMemberIsCopiedInWindowBlocksServingTheGui) {
  // 70000 bytes: 32768 + 32768 + 4464, each followed by a pump and a poll.
  const std::string content = SampleBinary(70000, 2);
  files().PutFile(kArchive, BuildZip({StoredMember("s", content)}));
  const int pumps = ui().PumpCount();
  EXPECT_EQ(
      unzip::ExtractZipMember(kArchive, kOutput, 0x20, platform::kVkEscape, 0,
                              {Crc32Of(content), 70000, 70000}),
      unzip::kUnzipOk);
  EXPECT_EQ(ui().PumpCount() - pumps, 1 + 3);        // one before decoding
  EXPECT_EQ(ui().KeyPolls(platform::kVkEscape), 3);  // 46 %, 93 %, 100 %
  EXPECT_EQ(files().FileContent(kOutput), content);
}

TEST_F(ExtractArchiveTest, FullDiskIsAWriteErrorAndLeavesNoFile) {
  files().SetDiskFullAfter(10000);
  Run({DeflatedMember("big", SampleText(100000, 1)),
       StoredMember("small", "s")});
  EXPECT_EQ(Messages(),
            (Texts{"Write error! on big", "Write error! on small"}));
  EXPECT_FALSE(files().FileExists("C:\\dest\\big"));
}

TEST_F(ExtractArchiveTest, MemberTimeIsTheDosTime) {
  sys().SetUtcOffsetMinutes(0);
  Member m = StoredMember("t", "x");
  m.dosDateTime = 0x3B218B4E;  // 2009-09-01 17:26:28
  Run({m});
  platform::FileTime expected = 0;
  platform::SystemTime local;
  local.year = 2009;
  local.month = 9;
  local.day = 1;
  local.hour = 17;
  local.minute = 26;
  local.second = 28;
  ASSERT_TRUE(sys().LocalSystemTimeToFileTime(local, &expected));
  EXPECT_EQ(files().FileTimeOf("C:\\dest\\t"), expected);
}

}  // namespace
}  // namespace ziptest
