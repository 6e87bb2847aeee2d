// sfxpack: makes the shipped installer from a bare sarnel.exe and a ZIP
// archive (or a folder to zip), writing the stub's three fields.
//
//   sfxpack --stub sarnel.exe (--archive PAYLOAD.zip | --from DIR)
//           [--program NAME] [--folder TEXT] -o OUT.exe
//
// --program defaults to SETUP.EXE; --folder defaults to blank (the "123"
// mode then extracts beside the stub). The result is written to a
// temporary file beside OUT.exe, read back and checked (archive at the
// recorded position, listed by the stub's own reader), and only then
// renamed to OUT.exe, so a failed run never leaves a half-written file.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "ArchiveListing.h"
#include "PackError.h"
#include "StubPatcher.h"
#include "ZipFolderWriter.h"
#include "platform/posix/PosixPlatform.h"
#include "stub/FieldLayout.h"

namespace {

using sfxpack::EPackError;
using sfxpack::TBytes;

struct TOptions {
  std::string stub, archive, from, output;
  std::string program = "SETUP.EXE";
  std::string folder;
};

constexpr const char* kUsage =
    "usage: sfxpack --stub sarnel.exe (--archive PAYLOAD.zip | --from DIR)\n"
    "               [--program NAME] [--folder TEXT] -o OUT.exe\n";

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) throw EPackError("missing value after " + option);
    const std::string value = argv[++i];
    if (option == "--stub") options.stub = value;
    else if (option == "--archive") options.archive = value;
    else if (option == "--from") options.from = value;
    else if (option == "--program") options.program = value;
    else if (option == "--folder") options.folder = value;
    else if (option == "-o") options.output = value;
    else throw EPackError("unknown option " + option);
  }
  if (options.stub.empty() || options.output.empty() ||
      options.archive.empty() == options.from.empty()) {
    throw EPackError("--stub, -o and one of --archive or --from are needed");
  }
  return options;
}

TBytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EPackError("cannot open " + path);
  TBytes bytes((std::istreambuf_iterator<char>(in)),
               std::istreambuf_iterator<char>());
  if (in.bad()) throw EPackError("cannot read " + path);
  return bytes;
}

void WriteWholeFile(const std::string& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw EPackError("cannot write " + path);
}

// Removes the temporary files on every way out unless the result was kept.
class TTempFile {
 public:
  explicit TTempFile(std::string path) : path_(std::move(path)) {}
  ~TTempFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Reads the written file back, finds the archive at the position written
// into it and lets the stub's reader list what lies there.
std::size_t CheckWrittenFile(const std::string& path,
                             std::size_t positionOffset, const TBytes& archive) {
  sfxpack::CheckArchivePlacement(ReadWholeFile(path), positionOffset, archive);
  TTempFile carved(path + ".zip");
  WriteWholeFile(carved.Path(), archive);
  return sfxpack::ListWithEngine(carved.Path()).size();
}

int Pack(const TOptions& options) {
  sfxpack::TPackRequest request;
  request.stub = ReadWholeFile(options.stub);
  request.archive = options.from.empty()
                        ? ReadWholeFile(options.archive)
                        : sfxpack::WriteZipArchive(
                              sfxpack::CollectFolder(options.from));
  request.program = options.program;
  request.folder = options.folder;
  const sfxpack::TPacked packed = sfxpack::PackStub(request);

  TTempFile temporary(options.output + ".part" + std::to_string(getpid()));
  WriteWholeFile(temporary.Path(), packed.image);
  const std::size_t members = CheckWrittenFile(
      temporary.Path(), packed.positionOffset, request.archive);
  std::error_code error;
  std::filesystem::rename(temporary.Path(), options.output, error);
  if (error) {
    throw EPackError("cannot rename to " + options.output + ": " +
                     error.message());
  }
  std::cout << options.output << ": stub " << request.stub.size()
            << " bytes, archive position "
            << sfxpack::ArchivePositionText(request.stub.size()) << ", "
            << members << " members\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::posix::PosixPlatform host;
  host.SetCommandLine(argc, argv);
  platform::Install(&host);
  int code = 0;
  try {
    code = Pack(ParseOptions(argc, argv));
  } catch (const EPackError& error) {
    std::cerr << "sfxpack: " << error.what() << "\n";
    if (argc <= 1) std::cerr << kUsage;
    code = 1;
  }
  platform::Install(nullptr);
  return code;
}
