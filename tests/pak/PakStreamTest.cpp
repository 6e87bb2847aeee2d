// The block copy that moves members out of a package: bounded buffer, exact
// bytes, and what a source that ends early leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "MemoryStream.h"
#include "pak/PakError.h"
#include "pak/PakGlobals.h"

namespace {

using pak_test::MemoryStream;

std::string Counting(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i % 253);
  return bytes;
}

TEST(PakStream, CopyMovesExactBytesInBoundedBlocks) {
  for (std::uint32_t size : {0u, 1u, 61439u, 61440u, 61441u, 200000u}) {
    MemoryStream source("head" + Counting(size) + "tail");
    ASSERT_FALSE(source.Seek(4, platform::SeekOrigin::kBegin));
    MemoryStream target;
    EXPECT_FALSE(target.CopyFrom(source, size)) << size;
    EXPECT_EQ(target.Bytes(), Counting(size)) << size;
    EXPECT_LE(source.LargestBlock(), pak::kCopyBufferSize) << size;
    EXPECT_LE(target.LargestBlock(), pak::kCopyBufferSize) << size;
  }
}

// A member that reaches past the end of the package: every byte that exists
// is in the target when the read failure is returned.
TEST(PakStream, CopyFromShortSourceWritesWhatExistsThenFails) {
  for (std::uint32_t have : {0u, 10u, 61440u, 70000u}) {
    MemoryStream source(Counting(have));
    MemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, have + 5).Fault(), pak::TPakFault::kRead)
        << have;
    EXPECT_EQ(target.Bytes(), Counting(have)) << have;
  }
}

TEST(PakStream, BlockReadAndWriteFailOnShortTransfer) {
  MemoryStream source("abc");
  char buffer[4];
  EXPECT_EQ(source.ReadBuffer(buffer, 4).Fault(), pak::TPakFault::kRead);

  // A stream that takes nothing, like a full disk.
  class FullStream : public MemoryStream {
   public:
    pak::TPakError Write(const void*, std::uint32_t,
                         std::uint32_t* done) override {
      *done = 0;
      return pak::TPakError();
    }
  } full;
  EXPECT_EQ(full.WriteBuffer("x", 1).Fault(), pak::TPakFault::kWrite);
  EXPECT_FALSE(full.WriteBuffer("x", 0));
}

}  // namespace
