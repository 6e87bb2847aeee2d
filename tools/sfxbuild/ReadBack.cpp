// Reading an installer back through the programs' own code (ReadBack.h).
#include "ReadBack.h"

#include <algorithm>
#include <filesystem>

#include "FileBytes.h"
#include "PackError.h"
#include "pak/ExtractPackage.h"
#include "stub/CarvePayload.h"
#include "stub/FieldLayout.h"
#include "stub/StubFields.h"
#include "winrules/PathText.h"
#include "unzip/Unzip.h"

namespace sfxbuild {
namespace {

namespace fs = std::filesystem;
using sfxpack::EPackError;
using sfxpack::TBytes;

// The platform reads '\' as '/'; the programs' code builds paths with '\'.
std::string WindowsSeparators(std::string path) {
  // The host's file functions accept '/' as separator, so paths that cross into the stub's or the
  // package reader's code are converted here first; '\' already present is left alone.
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// offset + width must lie inside image. Signing appends behind the image and alters header fields,
// so offsets taken from the packing fit the signed file too.
std::string FieldAt(const TBytes& image, std::size_t offset,
                    std::size_t width) {
  return stub::ReadFieldText(
      reinterpret_cast<const char*>(image.data()) + offset, width);
}

// The stub's fields as the written file holds them, for the stub's code.
class TFieldsOfFile {
 public:
  // image may be a temporary, as it is in ReadBackInstaller: FieldAt hands back strings of their
  // own, so the bytes are not needed after construction.
  TFieldsOfFile(const TBytes& image, const sfxpack::TPacked& packed) {
    fields_.archivePosition =
        FieldAt(image, packed.positionOffset, stub::kArchivePositionWidth);
    fields_.setupProgram =
        FieldAt(image, packed.programOffset, stub::kSetupProgramWidth);
    fields_.installFolder =
        FieldAt(image, packed.folderOffset, stub::kInstallFolderWidth);
    // The stub's code is given the address of fields_, so this object must stay alive and in place
    // while that code runs. The destructor withdraws the address.
    stub::OverrideStubFields(&fields_);
  }
  ~TFieldsOfFile() { stub::OverrideStubFields(nullptr); }
  const stub::TStubFields& Fields() const { return fields_; }

 private:
  stub::TStubFields fields_;
};

// The extraction may move the current folder into the deepest folder it
// made, as the stub's does; the tool's own relative paths need it back.
class TKeepCurrentFolder {
 public:
  TKeepCurrentFolder() : folder_(fs::current_path()) {}
  ~TKeepCurrentFolder() {
    // The error_code form does not throw on a failing change of folder, which matters in a
    // destructor that may run while an exception is already passing through.
    std::error_code ignored;
    fs::current_path(folder_, ignored);
  }

 private:
  fs::path folder_;
};

// Counts files at every depth and leaves folders out. A folder that does not exist makes the
// iterator throw, so the caller must know that it is there.
std::size_t CountFiles(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    count += entry.is_regular_file() ? 1 : 0;
  return count;
}

void ExpectSame(const fs::path& extracted, const TBytes& expected,
                const std::string& what) {
  std::error_code error;
  // With the error_code form a missing file and one whose status cannot be read both give false,
  // and both are reported as not having come out.
  if (!fs::is_regular_file(extracted, error))
    throw EPackError(what + " did not come out");
  if (sfxpack::ReadWholeFile(extracted.string()) != expected)
    throw EPackError(what + " came out changed");
}

}  // namespace

TReadBack ReadBackInstaller(const std::string& installer,
                            const TBuiltInstaller& built,
                            const std::vector<pkgtool::PackageMember>& members,
                            const std::string& workFolder,
                            const tools::TRecordingPlatform& machine) {
  // Made absolute before the extraction runs, since a relative path would point elsewhere once the
  // current folder moves.
  const fs::path work = fs::absolute(workFolder);
  const fs::path archiveFolder = work / "archive";
  const fs::path packageFolder = work / "package";
  fs::create_directories(archiveFolder);
  // The block limits both guards to the stub's part. On leaving it the current folder comes back
  // first, then the field override ends, so the relative source paths read further down resolve as
  // they did at the start.
  const std::string program = [&] {
    TFieldsOfFile fields(sfxpack::ReadWholeFile(installer), built.packed);
    TKeepCurrentFolder keep;
    const stub::TStubRunError carved =
        stub::CarvePayload(WindowsSeparators(work.string()) + "\\",
                           WindowsSeparators(fs::absolute(installer).string()));
    if (carved) throw EPackError(carved.Message());
    // Reads the archive that the carving step has to leave as uztemp.zip in the work folder, so
    // the two calls cannot change places.
    unzip::ExtractZipArchive(WindowsSeparators((work / "uztemp.zip").string()),
                             WindowsSeparators(archiveFolder.string()));
    return winrules::TrimBlanks(fields.Fields().setupProgram);
  }();
  // The engine reports trouble as message boxes, so they are looked at before its output is
  // judged. The first one is quoted, as later ones may follow from it.
  if (!machine.Boxes().empty()) {
    const tools::TShownBox& box = machine.Boxes().front();
    throw EPackError("the stub's engine said \"" + box.caption + ": " +
                     box.text + "\"");
  }

  TReadBack result;
  result.files = CountFiles(archiveFolder);
  // The loop below visits the expected files and would not notice an extra one; comparing the
  // counts first catches it.
  if (result.files != built.payload.size())
    throw EPackError("the stub's engine extracted " +
                     std::to_string(result.files) + " files, not " +
                     std::to_string(built.payload.size()));
  bool programFound = false;
  for (const TPayloadFile& file : built.payload) {
    ExpectSame(archiveFolder / file.name, file.bytes, file.name);
    // Compared without regard to ASCII case, as Windows finds files: a field "SETUP.EXE" matches
    // the archive's "setup.exe".
    programFound |=
        winrules::UpperAscii(file.name) == winrules::UpperAscii(program);
  }
  if (!programFound)
    throw EPackError("the program field names \"" + program +
                     "\", which the archive does not hold");

  pak::TSilentProgress progress;
  bool complete = false;
  if (const pak::TPakError error = pak::ExtractPackage(
          WindowsSeparators((archiveFolder / PackageFileName()).string()),
          WindowsSeparators(packageFolder.string()), progress, &complete))
    throw EPackError(error.Message());
  // The package folder is not created above, so it may be absent when nothing was unpacked; that
  // counts as 0 instead of making CountFiles throw.
  result.members = fs::exists(packageFolder) ? CountFiles(packageFolder) : 0;
  if (result.members != members.size())
    throw EPackError("the package reader unpacked " +
                     std::to_string(result.members) + " members, not " +
                     std::to_string(members.size()));
  for (const pkgtool::PackageMember& member : members) {
    std::string path = member.name;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string source = member.source;
    std::replace(source.begin(), source.end(), '\\', '/');
    // The source is read from disk again here, so a file edited after the package was made also
    // shows up as changed.
    ExpectSame(packageFolder / path, sfxpack::ReadWholeFile(source),
               PackageFileName() + " member " + member.name);
  }
  return result;
}

}  // namespace sfxbuild
