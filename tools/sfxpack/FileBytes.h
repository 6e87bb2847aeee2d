// Whole files as bytes, and a temporary file that never outlives its step:
// the packaging tools build their output in memory and beside the target,
// and a failed run leaves nothing behind.
//
// Callers: sfxpack's and sfxbuild's main.
#pragma once

#include <string>

#include "StubPatcher.h"

namespace sfxpack {

// Throw EPackError naming the file.
TBytes ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const TBytes& bytes);

// Deletes the file on every way out of the scope.
class TTempFile {
 public:
  explicit TTempFile(std::string path) : path_(std::move(path)) {}
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sfxpack
