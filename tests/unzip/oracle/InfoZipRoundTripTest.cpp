// Info-ZIP as the oracle for whole archives: a tree of files from fixed
// seeds is zipped by Info-ZIP `zip` with several methods and options, then
// extracted both by Info-ZIP `unzip` on Linux and by the engine on the
// simulated machine; the two trees must match file for file and byte for
// byte. Skipped when zip or unzip is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "ZipTestKit.h"
#include "unzip/Unzip.h"

namespace {

namespace fs = std::filesystem;

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1")
                         .c_str()) == 0;
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Relative paths with '\' separators; folders end in '\', files map to
// their content.
using TTree = std::map<std::string, std::string>;

TTree ReadTree(const fs::path& root) {
  TTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string relative = fs::relative(entry.path(), root).generic_string();
    for (char& c : relative)
      if (c == '/') c = '\\';
    if (entry.is_directory())
      tree[relative + "\\"] = "";
    else
      tree[relative] = ReadFile(entry.path());
  }
  return tree;
}

class InfoZipRoundTripTest : public sim::SimTest {
 protected:
  void SetUp() override {
    sim::SimTest::SetUp();
    if (!HaveTool("zip") || !HaveTool("unzip"))
      GTEST_SKIP() << "Info-ZIP zip and unzip are not installed";
    char pattern[] = "/tmp/oracle-infozip-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = pattern;
    MakeSourceTree(work_ / "src");
  }
  void TearDown() override {
    if (!work_.empty()) fs::remove_all(work_);
    sim::SimTest::TearDown();
  }

  // Text, binary, random and run-heavy files, empty and one-byte files, a
  // file three folders deep, a name with a space and an empty folder.
  static void MakeSourceTree(const fs::path& src) {
    WriteFile(src / "PROSE.TXT", ziptest::SampleText(200000, 21));
    WriteFile(src / "STRUCT.BIN", ziptest::SampleBinary(100000, 22));
    WriteFile(src / "RANDOM.BIN", RandomBytes(50000, 23));
    std::string runs;
    for (int i = 0; i < 300; ++i)
      runs.append(static_cast<std::size_t>(i % 17) * 40 + 1, "ab\0\x90"[i % 4]);
    WriteFile(src / "RUNS.DAT", runs);
    WriteFile(src / "EMPTY.TXT", "");
    WriteFile(src / "ONE.TXT", "1");
    WriteFile(src / "a" / "b" / "c" / "DEEP.TXT",
              ziptest::SampleText(5000, 24));
    WriteFile(src / "a" / "with space.txt", ziptest::SampleText(3000, 25));
    fs::create_directories(src / "empty");
  }

  // Runs a shell command in the source folder; the archive goes to
  // work_/archive.zip. Then unzips it into work_/ref with Info-ZIP.
  void ZipAndUnzip(const std::string& zipCommand) {
    fs::remove(work_ / "archive.zip");
    fs::remove_all(work_ / "ref");
    const std::string archive = (work_ / "archive.zip").string();
    std::string command = zipCommand;
    const std::string placeholder = "ARCHIVE";
    command.replace(command.find(placeholder), placeholder.size(), archive);
    ASSERT_EQ(
        std::system(
            ("cd '" + (work_ / "src").string() + "' && " + command).c_str()),
        0)
        << command;
    ASSERT_EQ(std::system(("unzip -qq -o '" + archive + "' -d '" +
                           (work_ / "ref").string() + "'")
                              .c_str()),
              0);
  }

  fs::path work_;
};

TEST_F(InfoZipRoundTripTest, EngineExtractsWhatUnzipExtracts) {
  const struct {
    const char* name;
    const char* command;
    bool descriptors = false;
  } kVariants[] = {
      {"stored", "zip -qr -0 ARCHIVE ."},
      {"deflate -1", "zip -qr -1 ARCHIVE ."},
      {"deflate -6", "zip -qr -6 ARCHIVE ."},
      {"deflate -9", "zip -qr -9 ARCHIVE ."},
      {"MS-DOS host and attributes", "zip -qr -k -9 ARCHIVE ."},
      {"no folder entries", "zip -qr -D -6 ARCHIVE ."},
      {"no extra fields", "zip -qr -X -6 ARCHIVE ."},
      // Written to a pipe, zip can't seek back: flag bit 3 and data
      // descriptors behind every member (a redirect alone is seekable).
      {"streamed, data descriptors", "zip -qr -9 - . | cat > ARCHIVE", true},
  };
  int index = 0;
  for (const auto& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    ZipAndUnzip(variant.command);
    if (HasFatalFailure()) return;
    const TTree expected = ReadTree(work_ / "ref");

    const std::string archive = ReadFile(work_ / "archive.zip");
    // Flag bit 3 of the first local header (APPNOTE 4.3.7, offset 6).
    ASSERT_GT(archive.size(), 30u);
    EXPECT_EQ((archive[6] & 0x08) != 0, variant.descriptors);
    files().PutFile("C:\\archive.zip", archive);
    const std::string destination = "C:\\x\\v" + std::to_string(++index);
    const std::size_t boxesBefore = ui().MessageBoxes().size();
    unzip::ExtractZipArchive("C:\\archive.zip", destination);
    for (std::size_t i = boxesBefore; i < ui().MessageBoxes().size(); ++i)
      ADD_FAILURE() << "message: " << ui().MessageBoxes()[i].text;

    TTree actual;
    for (const std::string& path : files().PathsUnder(destination))
      actual[path] = path.back() == '\\'
                         ? ""
                         : *files().FileContent(destination + "\\" + path);
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [path, content] : expected) {
      const auto found = actual.find(path);
      if (found == actual.end()) {
        ADD_FAILURE() << "missing: " << path;
        continue;
      }
      EXPECT_TRUE(found->second == content) << "content differs: " << path;
    }
    for (const auto& [path, content] : actual)
      if (expected.count(path) == 0) ADD_FAILURE() << "extra: " << path;
  }
}

}  // namespace
