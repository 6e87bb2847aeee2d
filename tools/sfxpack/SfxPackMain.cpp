// sfxpack: makes the shipped installer from a bare sarnel.exe and a ZIP
// archive (or a folder to zip), writing the stub's three fields.
//
//   sfxpack --stub sarnel.exe (--archive PAYLOAD.zip | --from DIR [--quick])
//           [--program NAME] [--folder TEXT] -o OUT.exe
//
// --program defaults to SETUP.EXE; --folder defaults to blank (the "123"
// mode then extracts beside the stub). --from deflates with zopfli, or with
// libdeflate's level 12 under --quick. The result is written to a
// temporary file beside OUT.exe, read back and checked (archive at the
// recorded position, listed by the stub's own reader), and only then
// renamed to OUT.exe, so a failed run never leaves a half-written file.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "ArchiveListing.h"
#include "FileBytes.h"
#include "PackError.h"
#include "StubPatcher.h"
#include "ZipFolderWriter.h"
#include "common/HostToolMain.h"
#include "stub/FieldLayout.h"

namespace {

using sfxpack::EPackError;
using sfxpack::ReadWholeFile;
using sfxpack::TBytes;
using sfxpack::TTempFile;
using sfxpack::WriteWholeFile;

struct TOptions {
  std::string stub, archive, from, output;
  std::string program = "SETUP.EXE";
  std::string folder;
  sfxpack::TDeflater deflater = sfxpack::TDeflater::kZopfli;
};

const tools::TToolInfo kTool = {
    "sfxpack",
    "usage: sfxpack --stub sarnel.exe (--archive PAYLOAD.zip | --from DIR\n"
    "               [--quick]) [--program NAME] [--folder TEXT] -o OUT.exe\n"
    "\n"
    "Appends a ZIP archive (or a Deflate archive of the files below DIR) to a\n"
    "bare installer stub and writes the stub's three fields: the archive\n"
    "position, the program to start (--program, default SETUP.EXE) and the\n"
    "install folder (--folder, default blank). The result is read back and\n"
    "listed with the stub's own reader before it replaces OUT.exe.\n"
    "The files below DIR are deflated by zopfli, for the smallest archive,\n"
    "at a few seconds per megabyte; --quick deflates them with libdeflate's\n"
    "level 12 instead, 30 to 50 times as fast and under 1% larger.\n"
    "\n"
    "Exit status: 0 written, 1 refused or failed, 2 wrong usage.\n"};

TOptions ParseOptions(const std::vector<std::string>& arguments) {
  TOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--quick") {
      options.deflater = sfxpack::TDeflater::kLibdeflate;
      continue;
    }
    std::string* target = option == "--stub"      ? &options.stub
                          : option == "--archive" ? &options.archive
                          : option == "--from"    ? &options.from
                          : option == "--program" ? &options.program
                          : option == "--folder"  ? &options.folder
                          : option == "-o"        ? &options.output
                                                  : nullptr;
    if (target == nullptr) throw tools::EUsageError("unknown option " + option);
    if (i + 1 >= arguments.size())
      throw tools::EUsageError("missing value after " + option);
    *target = arguments[++i];
  }
  if (options.stub.empty() || options.output.empty() ||
      options.archive.empty() == options.from.empty()) {
    throw tools::EUsageError(
        "--stub, -o and one of --archive or --from are needed");
  }
  if (options.deflater != sfxpack::TDeflater::kZopfli &&
      !options.archive.empty()) {
    throw tools::EUsageError("--quick goes with --from, not --archive");
  }
  return options;
}

// Runs one step; a refusal of it names the file it concerns.
template <typename Step>
auto About(const std::string& file, Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const EPackError& error) {
    throw EPackError(file + ": " + error.what());
  }
}

// Reads the written file back, finds the archive at the position written
// into it and lets the stub's reader list what lies there.
std::size_t CheckWrittenFile(const std::string& path,
                             std::size_t positionOffset,
                             const TBytes& archive) {
  sfxpack::CheckArchivePlacement(ReadWholeFile(path), positionOffset, archive);
  TTempFile carved(path + ".zip");
  WriteWholeFile(carved.Path(), archive);
  return sfxpack::ListWithEngine(carved.Path()).size();
}

int Pack(const TOptions& options, const tools::TRecordingPlatform&) {
  sfxpack::TPackRequest request;
  request.stub = ReadWholeFile(options.stub);
  request.archive =
      options.from.empty()
          ? ReadWholeFile(options.archive)
          : sfxpack::WriteZipArchive(sfxpack::CollectFolder(options.from),
                                     options.deflater);
  request.program = options.program;
  request.folder = options.folder;
  const sfxpack::TPacked packed =
      About(options.stub, [&] { return sfxpack::PackStub(request); });

  TTempFile temporary(options.output + ".part" + std::to_string(getpid()));
  WriteWholeFile(temporary.Path(), packed.image);
  const std::size_t members =
      About(options.from.empty() ? options.archive : options.from, [&] {
        return CheckWrittenFile(temporary.Path(), packed.positionOffset,
                                request.archive);
      });
  std::error_code error;
  std::filesystem::rename(temporary.Path(), options.output, error);
  if (error) {
    throw EPackError(options.output + ": cannot rename " + temporary.Path() +
                     " to it: " + error.message());
  }
  std::cout << options.output << ": stub " << request.stub.size()
            << " bytes, archive position "
            << sfxpack::ArchivePositionText(request.stub.size()) << ", "
            << members << " members\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return tools::RunHostTool(argc, argv, kTool, ParseOptions, Pack);
}
