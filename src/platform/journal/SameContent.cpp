// File comparison (see SameContent.h).
#include "platform/journal/SameContent.h"

#include <cstring>

namespace platform::journal {
namespace {

// Shares everything: the program may hold the file open for writing.
constexpr std::uint32_t kShareAll = kShareRead | kShareWrite | kShareDelete;

// Owns one open file for the length of a comparison, so that each return from SameContent closes
// what was opened.
class TReadFile {
 public:
  TReadFile(FileSystem& files, const std::string& path) : files_(files) {
    opened_ = files.Open(path, kAccessRead, kShareAll,
                         Disposition::kOpenExisting, &handle_) == kErrSuccess;
  }
  ~TReadFile() {
    if (opened_) files_.Close(handle_);
  }
  // A copy would close the same handle a second time.
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;

  bool Opened() const { return opened_; }
  // Fills the buffer as far as the file goes: false on a read error.
  bool Read(char* buffer, std::uint32_t size, std::uint32_t* got) {
    *got = 0;
    // A single read may deliver less than asked, say 10000 of 16384 bytes. The loop asks for the
    // other 6384, so a short total means the end of the file.
    while (*got < size) {
      std::uint32_t done = 0;
      if (files_.Read(handle_, buffer + *got, size - *got, &done) !=
          kErrSuccess)
        return false;
      if (done == 0) break;
      *got += done;
    }
    return true;
  }

 private:
  FileSystem& files_;
  FileHandle handle_ = kInvalidFile;
  bool opened_ = false;
};

}  // namespace

bool SameContent(FileSystem& files, const std::string& a,
                 const std::string& b) {
  TReadFile first(files, a);
  TReadFile second(files, b);
  if (!first.Opened() || !second.Opened()) return false;
  static constexpr std::uint32_t kChunk = 16384;
  char left[kChunk];
  char right[kChunk];
  for (;;) {
    std::uint32_t gotLeft = 0;
    std::uint32_t gotRight = 0;
    // The counts are compared before the bytes, so memcmp looks only at what both reads filled.
    if (!first.Read(left, kChunk, &gotLeft) ||
        !second.Read(right, kChunk, &gotRight) || gotLeft != gotRight ||
        std::memcmp(left, right, gotLeft) != 0)
      return false;
    // A file of 20000 bytes ends in the second round with 3616. One of exactly 16384 needs a
    // second round that reads 0 bytes on both sides.
    if (gotLeft < kChunk) return true;
  }
}

}  // namespace platform::journal
