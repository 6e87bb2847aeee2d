// The package class: opens a package file (or creates an empty one), holds
// its header and directory, copies single members out, and writes header
// and directory back in place when it is destroyed.
//
// While the object lives the package file is open for reading and writing
// with no sharing. A well-formed package that was only read is written back
// byte for byte as it was.
//
// Callers: ExtractPackage (src/pak/ExtractPackage.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pak/PakDirectory.h"
#include "pak/PakHeader.h"
#include "pak/PakStream.h"

namespace pak {

class TvokPak {
 public:
  // Opens the file, or creates it afresh when there is none, and loads its
  // structure. Raises EFOpenError when the file can be neither opened nor
  // created (read-only, locked by another program, no rights), EReadError
  // when the device fails while the structure is read; nothing is written
  // back then.
  explicit TvokPak(const std::string& fileName);
  // Flush, then closes the file. Errors of the write-back are dropped here:
  // a destructor must not raise.
  ~TvokPak();
  TvokPak(const TvokPak&) = delete;
  TvokPak& operator=(const TvokPak&) = delete;

  // Writes the member at the 0-based directory index into a new file of
  // that name, replacing any old one. Raises EFOpenError when the target
  // can't be created, EReadError when the member reaches past the end of
  // the package (the bytes that exist are in the target by then),
  // EWriteError when the target takes fewer bytes, std::out_of_range for a
  // bad index.
  void ExtractItem(std::uint32_t index, const std::string& targetFileName);

  // Writes the header (with ItemCount set to the directory's Count) at 0
  // and the directory at DirectoryOffset.
  void Flush();

  const std::string& FileName() const { return fileName_; }
  const TvokPakHeader& Header() const { return header_; }
  const TvokPakDirectory& Directory() const { return directory_; }

 private:
  std::string fileName_;
  std::unique_ptr<TStream> stream_;
  TvokPakHeader header_;
  TvokPakDirectory directory_;
};

}  // namespace pak
