// Every member of every fixture archive extracts, through ExtractZipArchive
// on the simulated machine, to the length, CRC-32 and SHA-256 recorded in
// tests/data/zip/MANIFEST.tsv, with no message shown. The fixtures cover
// every method and flag variant, made by several independent tools.
#include <map>
#include <sstream>

#include "ZipTestKit.h"
#include "unzip/Unzip.h"

namespace ziptest {
namespace {

struct ManifestRow {
  std::string member;
  int method = 0;
  std::uint32_t size = 0;
  std::uint32_t crc = 0;
  std::string sha256;
};

// Groups the rows by archive, keeping file order within each one. Empty or missing numeric fields
// make std::stoi or std::stoul throw, so a blank line in the manifest is an error and is not
// skipped.
std::map<std::string, std::vector<ManifestRow>> ReadManifest() {
  std::map<std::string, std::vector<ManifestRow>> rows;
  std::istringstream in(FixtureBytes("MANIFEST.tsv"));
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string archive, member, method, flags, compressed, size, crc, sha;
    std::getline(fields, archive, '\t');
    std::getline(fields, member, '\t');
    std::getline(fields, method, '\t');
    std::getline(fields, flags, '\t');
    std::getline(fields, compressed, '\t');
    std::getline(fields, size, '\t');
    std::getline(fields, crc, '\t');
    std::getline(fields, sha, '\t');
    // The flags and compressed columns are read only to step over them. The size is decimal, the
    // CRC hexadecimal without need of a 0x prefix.
    rows[archive].push_back(
        {member, std::stoi(method),
         static_cast<std::uint32_t>(std::stoul(size)),
         static_cast<std::uint32_t>(std::stoul(crc, nullptr, 16)), sha});
  }
  return rows;
}

// The map's keys give each archive once, in sorted order, however many rows it has.
std::vector<std::string> ArchiveNames() {
  std::vector<std::string> names;
  for (const auto& entry : ReadManifest()) names.push_back(entry.first);
  return names;
}

class FixtureTest : public UnzipTest,
                    public ::testing::WithParamInterface<std::string> {};

TEST_P(FixtureTest, EveryMemberMatchesTheManifest) {
  const std::string archive = GetParam();
  // An archive without rows yields an empty vector here, which the next assertion catches;
  // otherwise the loop below would check nothing and pass.
  const std::vector<ManifestRow> rows = ReadManifest()[archive];
  ASSERT_FALSE(rows.empty());
  const std::string bytes = FixtureBytes(archive);
  ASSERT_FALSE(bytes.empty()) << archive;
  files().PutFile("C:\\fixtures\\" + archive, bytes);

  unzip::ExtractZipArchive("C:\\fixtures\\" + archive, "C:\\x");

  // The streamed text is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(ui().MessageBoxes().empty())
      << archive << ": " << ui().MessageBoxes().front().text;
  for (const ManifestRow& row : rows) {
    std::string path = "C:\\x\\" + row.member;
    // Manifest names may use '/', while the simulated file system is asked for paths with '\\'.
    for (char& c : path)
      if (c == '/') c = '\\';
    SCOPED_TRACE(archive + " " + row.member + " method " +
                 std::to_string(row.method));
    // A name ending in a separator is a folder entry, with no content to compare.
    if (path.back() == '\\') {
      EXPECT_TRUE(files().FolderExists(path));
      continue;
    }
    const std::optional<std::string> content = files().FileContent(path);
    // Leaves the whole test at the first missing file, as reading the empty optional below would
    // be undefined.
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->size(), row.size);
    EXPECT_EQ(Crc32Of(*content), row.crc);
    EXPECT_EQ(Sha256Hex(*content), row.sha256);
  }
  EXPECT_EQ(files().OpenFileCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest,
                         ::testing::ValuesIn(ArchiveNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so archive names must differ in more than punctuation. The
                           // last four characters are dropped: "shrunk.zip" becomes "shrunk".
                           std::string name =
                               info.param.substr(0, info.param.size() - 4);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

}  // namespace
}  // namespace ziptest
