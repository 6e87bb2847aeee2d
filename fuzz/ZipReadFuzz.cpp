// Fuzz target: the directory reader. The input is the archive file; the
// target lists it to the end with OpenZipListing and NextZipEntry and checks
// every delivered name, then closes the listing.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzMachine.h"
#include "unzip/ZipRead.h"

namespace {

void CheckEntry(const unzip::TZipListing& listing) {
  const void* end =
      std::memchr(listing.FileName, '\0', sizeof listing.FileName);
  if (end == nullptr) fuzz::Fail("FileName is not NUL-terminated");
  if (std::strchr(listing.FileName, '/') != nullptr)
    fuzz::Fail("FileName kept a '/'");
  if (listing.DirBuffer == nullptr)
    fuzz::Fail("a member was delivered from a closed listing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TFuzzMachine fuzzMachine;
  fuzzMachine.PutArchive(data, size);
  unzip::TZipListing listing;
  std::uint16_t total = 0;
  unzip::TZipListResult result =
      unzip::OpenZipListing(fuzz::kArchivePath, listing, total);
  if (result < unzip::kZipBadStructure || result > unzip::kZipNoEntry)
    fuzz::Fail("unknown OpenZipListing result");
  while (result == unzip::kZipEntry) {
    CheckEntry(listing);
    result = unzip::NextZipEntry(listing);
    if (result != unzip::kZipEntry && result != unzip::kZipNoEntry)
      fuzz::Fail("unknown NextZipEntry result");
  }
  if (listing.DirBuffer != nullptr)
    fuzz::Fail("a non-zero result left the listing open");
  unzip::CloseZipListing(listing);
  fuzzMachine.RequireNothingOpen();
  return 0;
}
