// Copying the appended archive out of a copy of the stub: what lands in
// uztemp.zip for each position, and which failures end the run.
#include <gtest/gtest.h>

#include <functional>

#include "StubFixture.h"
#include "stub/CarvePayload.h"
#include "stub/StubRunError.h"

namespace {

using stubtest::FakeImage;

class CarvePayloadTest : public stubtest::StubTest {};

TEST_F(CarvePayloadTest, CopiesExactlyTheBytesFromThePosition) {
  const struct {
    const char* position;
    std::size_t imageSize;
    std::size_t archiveSize;
  } cases[] = {
      {"000001", 0, 300},      // nothing skipped: the whole file
      {"000101", 100, 0},      // a bare image gives an empty archive
      {"000101", 100, 10000},  // one full block, then an empty read
      {"000101", 100, 10001},  // two blocks of data
      {"489985", 489984, 25},
  };
  for (const auto& c : cases) {
    std::string archive(c.archiveSize, '\0');
    for (std::size_t i = 0; i < archive.size(); ++i) archive[i] = char(i * 7);
    files().PutFile("C:\\P\\copy.exe", FakeImage(c.imageSize) + archive);
    UseFields(c.position, "SETUP.EXE", "");
    EXPECT_EQ(stub::CarvePayload("C:\\P\\", "C:\\P\\copy.exe").Message(), "");
    EXPECT_EQ(files().FileContent("C:\\P\\uztemp.zip"), archive) << c.position;
    EXPECT_EQ(files().OpenFileCount(), 0u);
  }
}

TEST_F(CarvePayloadTest, ReplacesALargerArchiveAndUsesUpAShortSource) {
  files().PutFile("C:\\P\\uztemp.zip", std::string(50000, 'o'));
  files().PutFile("C:\\P\\copy.exe", FakeImage(40) + "PK-new");
  UseFields("000041", "SETUP.EXE", "");
  EXPECT_EQ(stub::CarvePayload("C:\\P\\", "C:\\P\\copy.exe").Message(), "");
  EXPECT_EQ(files().FileContent("C:\\P\\uztemp.zip"), "PK-new");

  // A source shorter than the position is simply used up.
  UseFields("000500", "SETUP.EXE", "");
  EXPECT_EQ(stub::CarvePayload("C:\\P\\", "C:\\P\\copy.exe").Message(), "");
  EXPECT_EQ(files().FileContent("C:\\P\\uztemp.zip"), "");
}

TEST_F(CarvePayloadTest, IoErrorsEndTheRunAndCloseEverything) {
  files().PutFile("C:\\P\\copy.exe", FakeImage(10) + "archive");
  UseFields("000011", "SETUP.EXE", "");
  // Each case breaks one thing; the read failure can't be lifted, so last.
  const struct {
    const char* what;
    std::function<void(sim::SimFiles&)> breakIt;
    const char* source;
    const char* folder;
  } cases[] = {
      {"missing source", [](sim::SimFiles&) {}, "C:\\P\\none.exe", "C:\\P\\"},
      {"target folder missing", [](sim::SimFiles&) {}, "C:\\P\\copy.exe",
       "C:\\Q\\"},
      {"disk full", [](sim::SimFiles& f) { f.SetDiskFullAfter(3); },
       "C:\\P\\copy.exe", "C:\\P\\"},
      {"source in use", [](sim::SimFiles& f) { f.LockFile("C:\\P\\copy.exe"); },
       "C:\\P\\copy.exe", "C:\\P\\"},
      {"source read fails",
       [](sim::SimFiles& f) { f.FailReads("C:\\P\\copy.exe"); },
       "C:\\P\\copy.exe", "C:\\P\\"},
  };
  for (const auto& c : cases) {
    c.breakIt(files());
    EXPECT_EQ(
        stub::CarvePayload(c.folder, c.source).Message().rfind("I/O error ", 0),
        0u)
        << c.what;
    EXPECT_EQ(files().OpenFileCount(), 0u) << c.what;
    files().ClearDiskFull();
    files().UnlockFile("C:\\P\\copy.exe");
  }
}

TEST_F(CarvePayloadTest, PositionMustBeDecimalDigits) {
  files().PutFile("C:\\P\\copy.exe", FakeImage(10) + "archive");
  for (const char* position : {"48998x", "", " 12345", "-00001", "0x1000"}) {
    UseFields(position, "SETUP.EXE", "");
    EXPECT_EQ(stub::CarvePayload("C:\\P\\", "C:\\P\\copy.exe").Message(),
              "The archive position \"" + std::string(position) +
                  "\" is not a decimal number");
    EXPECT_EQ(files().OpenFileCount(), 0u);
  }
}

}  // namespace
