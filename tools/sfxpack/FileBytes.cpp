// Whole-file reading and writing for the packaging tools (FileBytes.h).
#include "FileBytes.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "PackError.h"

namespace sfxpack {

TBytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EPackError(path + ": cannot open");
  TBytes bytes((std::istreambuf_iterator<char>(in)),
               std::istreambuf_iterator<char>());
  if (in.bad()) throw EPackError(path + ": cannot read");
  return bytes;
}

void WriteWholeFile(const std::string& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw EPackError(path + ": cannot write");
}

TTempFile::~TTempFile() { std::remove(path_.c_str()); }

}  // namespace sfxpack
