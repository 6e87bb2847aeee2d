// Damaged archives: random byte changes to every fixture, and truncations,
// run through the whole extraction. Whatever the damage, the run ends, every
// file is closed, and any message is one of the extraction's own; the
// sanitizer build catches any access outside a buffer, table or window.
#include <random>
#include <set>

#include "ZipTestKit.h"
#include "unzip/Unzip.h"

namespace ziptest {
namespace {

class DamagedArchiveTest : public UnzipTest {};

bool KnownMessage(const std::string& text) {
  static const std::set<std::string> fixed = {"CRC-Error!",
                                              "Read error!",
                                              "Error in Zip file structure!",
                                              "Aborted by user!",
                                              "Unknown pack method!",
                                              "ZIP Format not supported!",
                                              "File encrypted, skipped!",
                                              "Unzipping aborted!",
                                              "Error reading Zipfile!"};
  return fixed.count(text) != 0 || text.rfind("Write error! on ", 0) == 0;
}

TEST_F(DamagedArchiveTest, RandomDamageEndsCleanly) {
  const char* archives[] = {"mixed_methods.zip",  "example-i.zip",
                            "example-r.zip",      "example-s.zip",
                            "deflate_python.zip", "deflate_stream_dd.zip",
                            "stored.zip"};
  std::mt19937 rng(2024);
  int run = 0;
  for (const char* name : archives) {
    const std::string original = FixtureBytes(name);
    ASSERT_FALSE(original.empty());
    for (int round = 0; round < 40; ++round, ++run) {
      std::string bytes = original;
      if (round % 5 == 4) {
        bytes.resize(rng() % bytes.size());  // truncated
      } else {
        const int changes = 1 + static_cast<int>(rng() % 16);
        for (int i = 0; i < changes; ++i)
          bytes[rng() % bytes.size()] = static_cast<char>(rng());
      }
      const std::string archive = "C:\\damaged.zip";
      const std::string folder = "C:\\run" + std::to_string(run);
      files().PutFile(archive, bytes);
      unzip::ExtractZipArchive(archive, folder);
      ASSERT_EQ(files().OpenFileCount(), 0u) << name << " round " << round;
    }
  }
  for (const auto& box : ui().MessageBoxes())
    EXPECT_TRUE(KnownMessage(box.text)) << box.text;
}

}  // namespace
}  // namespace ziptest
