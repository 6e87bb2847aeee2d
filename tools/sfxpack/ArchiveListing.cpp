// Listing through the stub's directory reader; see ArchiveListing.h.
#include "ArchiveListing.h"

#include "PackError.h"
#include "unzip/ZipRead.h"

namespace sfxpack {

std::vector<std::string> ListWithEngine(const std::string& archivePath) {
  unzip::TZipListing listing;
  std::uint16_t total = 0;
  std::vector<std::string> names;
  unzip::TZipListResult result =
      unzip::OpenZipListing(archivePath, listing, total);
  while (result == unzip::kZipEntry) {
    names.emplace_back(listing.FileName);
    result = unzip::NextZipEntry(listing);
  }
  unzip::CloseZipListing(listing);
  if (result != unzip::kZipNoEntry) {
    throw EPackError("the stub's reader cannot list the archive (result " +
                     std::to_string(result) + ")");
  }
  if (names.size() != total) {
    throw EPackError("the stub's reader lists " + std::to_string(names.size()) +
                     " of " + std::to_string(total) + " members");
  }
  return names;
}

}  // namespace sfxpack
