// The package class: opens a package file (or creates an empty one), holds
// its header and directory and copies single members out.
//
// While the object lives the package file is open for reading and writing
// with no sharing. An existing package is never written to: the structure
// as loaded differs from the file's bytes wherever the file is malformed (a
// file shorter than the header, an entry cut short, a count above what the
// file holds, a DirectoryOffset beside a count of 0), and writing it back
// would change, even grow, the package the user downloaded.
//
// Callers: ExtractPackage (src/pak/ExtractPackage.h).
#pragma once

#include <cstdint>
#include <string>

#include "pak/PakDirectory.h"
#include "pak/PakFileStream.h"
#include "pak/PakHeader.h"

namespace pak {

class TvokPak {
 public:
  TvokPak() = default;
  TvokPak(const TvokPak&) = delete;
  TvokPak& operator=(const TvokPak&) = delete;

  // Opens the file and loads its structure, or creates it afresh with the
  // header of an empty package when there is none. Fails with kOpen when
  // the file can be neither opened nor created (read-only, locked by
  // another program, no rights), with kRead when the device fails while the
  // structure is read. Called once; the package is of no use after a
  // failure.
  TPakError Open(const std::string& fileName);

  // Writes the member at the 0-based directory index into a new file of
  // that name, replacing any old one. Fails with kOpen when the target
  // can't be created, kRead when the member reaches past the end of the
  // package (the bytes that exist are in the target by then), kWrite when
  // the target takes fewer bytes. The index must be one of the directory's
  // (TvokPakDirectory::Items).
  TPakError ExtractItem(std::uint32_t index, const std::string& targetFileName);

  const std::string& FileName() const { return fileName_; }
  const TvokPakHeader& Header() const { return header_; }
  const TvokPakDirectory& Directory() const { return directory_; }

 private:
  std::string fileName_;
  TFileStream stream_;
  TvokPakHeader header_;
  TvokPakDirectory directory_;
};

}  // namespace pak
