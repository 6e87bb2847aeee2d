// sfxbuild: one command from an installer folder to the finished installer.
//
//   sfxbuild FOLDER --stub sarnel.exe -o OUT.exe [--quick]
//            [--cert CERT --key KEY]
//
// Checks the folder (InstallerFolder, ScriptCheck, MemberCheck) and the
// stub, prints every finding as "FILE[:LINE]: error|warning: TEXT" on
// standard error and writes nothing if one is an error. Otherwise makes
// setup.pkg, the payload archive and the installer (InstallerBuild), signs
// it when given a certificate and key (Signing), reads it back through the
// stub's and the setup program's own code (ReadBack), and only then gives it
// its name; a summary goes to standard output.
//
// Exit status: 0 written and read back, 1 refused or failed, 2 wrong usage.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "Findings.h"
#include "InstallerBuild.h"
#include "InstallerFolder.h"
#include "MemberCheck.h"
#include "PackError.h"
#include "ReadBack.h"
#include "Signing.h"
#include "StubPatcher.h"
#include "Summary.h"
#include "common/HostToolMain.h"

namespace {

namespace fs = std::filesystem;
using sfxbuild::TFindings;

// ParseOptions does not read this text, so an option added there needs its line here as well.
const tools::TToolInfo kTool = {
    "sfxbuild",
    "usage: sfxbuild FOLDER --stub sarnel.exe -o OUT.exe [--quick]\n"
    "                [--cert CERT --key KEY]\n"
    "\n"
    "Builds the self-extracting installer of an installer folder:\n"
    "  FOLDER/setup.exe, setup.ini, ReadMe.rtf, eula.rtf, Version.txt\n"
    "  FOLDER/package/   the application's files, which become setup.pkg\n"
    "The folder is checked first (files present, setup.ini read as the setup\n"
    "program reads it, member names Windows can create, where the placement\n"
    "rules put each file, the stub's fields); on any error nothing is\n"
    "written. The installer is read back through the stub's own engine\n"
    "before it replaces OUT.exe. The same folder and stub give the same\n"
    "bytes. The archive is deflated by zopfli, for the smallest installer,\n"
    "at a few seconds per megabyte.\n"
    "\n"
    "  --quick                 deflate with libdeflate's level 12 instead,\n"
    "                          30 to 50 times as fast and under 1% larger,\n"
    "                          for builds that will not ship\n"
    "  --cert CERT --key KEY   sign the installer (Authenticode, SHA-256)\n"
    "                          with osslsigncode\n"
    "\n"
    "Exit status: 0 written, 1 refused or failed, 2 wrong usage.\n"};

// An empty string means that the option was not given. Both signing fields empty means an unsigned
// installer.
struct TOptions {
  std::string folder, stub, output;
  sfxbuild::TSigningKey signing;
  sfxpack::TDeflater deflater = sfxpack::TDeflater::kZopfli;
};

// Options and FOLDER may come in any order, and an option given twice keeps its last value. Wrong
// usage leaves as EUsageError, before any file is touched.
TOptions ParseOptions(const std::vector<std::string>& arguments) {
  TOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--quick") {
      options.deflater = sfxpack::TDeflater::kLibdeflate;
      continue;
    }
    // Points at the field the next argument fills, or is null when this argument takes no value
    // and must be the folder or a mistake.
    std::string* value = argument == "--stub"   ? &options.stub
                         : argument == "-o"     ? &options.output
                         : argument == "--cert" ? &options.signing.certificate
                         : argument == "--key"  ? &options.signing.key
                                                : nullptr;
    if (value == nullptr) {
      // A folder whose name begins with '-' has to be written as "./-name".
      if (argument.rfind("-", 0) == 0)
        throw tools::EUsageError("unknown option " + argument);
      if (!options.folder.empty())
        throw tools::EUsageError("one FOLDER only, not also " + argument);
      options.folder = argument;
      continue;
    }
    // The next argument is taken as the value whatever it looks like. In "F --stub -o OUT.exe" the
    // stub becomes "-o", and OUT.exe is then refused as a second folder.
    if (i + 1 >= arguments.size())
      throw tools::EUsageError("missing value after " + argument);
    *value = arguments[++i];
  }
  // Tested after the loop because the order is free. A value given as "" counts as missing too.
  if (options.folder.empty() || options.stub.empty() || options.output.empty())
    throw tools::EUsageError("FOLDER, --stub and -o are needed");
  // True when exactly one of the two is empty.
  if (options.signing.certificate.empty() != options.signing.key.empty())
    throw tools::EUsageError("--cert and --key go together");
  return options;
}

// An empty folder for the run's intermediate files, removed with all it
// holds on every way out.
class TWorkFolder {
 public:
  // mkdtemp replaces the six X in place with a name not yet taken and creates the folder, so
  // pattern must be writable and holds the real path afterwards. If it fails, the constructor
  // throws and the destructor does not run.
  TWorkFolder() {
    std::string pattern =
        (fs::temp_directory_path() / "sfxbuild-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw sfxpack::EPackError(pattern + ": cannot make a work folder");
    path_ = pattern;
  }
  ~TWorkFolder() {
    // A failed removal is passed over: the destructor must not throw, and the run's own result
    // matters more than a leftover folder.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Packs the stub with an otherwise default request and drops the result, so a stub without its
// fields is reported together with the folder's findings. If reading fails, *stub is not filled,
// but the error recorded here stops Build before it is used.
void CheckStub(const std::string& path, TFindings& findings,
               sfxpack::TBytes* stub) {
  try {
    *stub = sfxpack::ReadWholeFile(path);
    sfxpack::TPackRequest request;
    request.stub = *stub;
    (void)sfxpack::PackStub(request);  // finds the three fields or refuses
  } catch (const sfxpack::EPackError& error) {
    // A finding prints the file's name itself, so a message that already begins with it loses that
    // part: "a.exe: too short" becomes "too short". The 2 covers the colon and the blank.
    const std::string what = error.what();
    findings.Error(
        path, 0,
        what.rfind(path + ": ", 0) == 0 ? what.substr(path.size() + 2) : what);
  }
}

void CheckSigningFiles(const sfxbuild::TSigningKey& signing,
                       TFindings& findings) {
  // Tested before the slow build, so that a mistyped path does not surface only at the signing
  // step. An empty name is an option not given.
  for (const std::string& file : {signing.certificate, signing.key}) {
    if (!file.empty() && access(file.c_str(), R_OK) != 0)
      findings.Error(file, 0, "cannot be read");
  }
}

// Writes the installer of a folder that passed the checks; a failure names
// the installer.
void WriteInstaller(const TOptions& options,
                    const sfxbuild::TInstallerFolder& folder,
                    const std::vector<sfxbuild::TMemberPlacement>& placements,
                    const sfxpack::TBytes& stub,
                    const tools::TRecordingPlatform& machine) {
  // Declared first and so destroyed last, after the objects below that were made while it existed.
  const TWorkFolder work;
  const sfxbuild::TBuiltInstaller built =
      sfxbuild::BuildInstaller(folder, stub, work.Path(), options.deflater);
  // The process number keeps two runs with the same output apart. The names begin with the output
  // path, as in "OUT.exe.part.4711", so they lie in the same folder and the rename at the end does
  // not cross file systems.
  const std::string suffix = "." + std::to_string(getpid());
  const sfxpack::TTempFile unsignedFile(options.output + ".part" + suffix);
  const sfxpack::TTempFile signedFile(options.output + ".signed" + suffix);
  sfxpack::WriteWholeFile(unsignedFile.Path(), built.packed.image);
  // Names the file that goes on to the read-back and the rename: the unsigned one, or the signed
  // one once its placement has been checked.
  std::string written = unsignedFile.Path();
  std::size_t signatureBytes = 0;
  if (!options.signing.certificate.empty()) {
    sfxbuild::SignInstaller(unsignedFile.Path(), signedFile.Path(),
                            options.signing);
    signatureBytes = sfxbuild::CheckSignaturePlacement(
        built.packed.image, sfxpack::ReadWholeFile(signedFile.Path()));
    written = signedFile.Path();
  }
  // Must come before the rename: it throws on a difference, and an older file under the output
  // name then stays as it was.
  const sfxbuild::TReadBack readBack = sfxbuild::ReadBackInstaller(
      written, built, folder.members, work.Path() + "/read-back", machine);
  std::error_code error;
  // Replaces an existing output in one step, so another program sees the old file or the finished
  // one. Build puts the output's name in front of the message, which is what "it" refers to.
  fs::rename(written, options.output, error);
  if (error)
    throw sfxpack::EPackError("cannot rename " + written +
                              " to it: " + error.message());
  sfxbuild::PrintSummary(std::cout, options.output, folder, placements, built,
                         signatureBytes, readBack);
}

// The checks all run before the findings are printed, so one run shows the problems of the folder,
// the stub and the signing files together. Warnings are printed as well but do not stop the build.
int Build(const TOptions& options, const tools::TRecordingPlatform& machine) {
  TFindings findings;
  const sfxbuild::TInstallerFolder folder =
      sfxbuild::ReadInstallerFolder(options.folder, findings);
  const std::vector<sfxbuild::TMemberPlacement> placements =
      sfxbuild::CheckPackageMembers(folder.members, folder.packageDisplay,
                                    findings);
  sfxpack::TBytes stub;
  CheckStub(options.stub, findings, &stub);
  CheckSigningFiles(options.signing, findings);
  findings.Print(std::cerr);
  if (findings.HasErrors()) {
    std::cerr << kTool.name << ": " << folder.display
              << ": refused; nothing was written\n";
    return tools::kExitFailure;
  }

  // Catches std::exception and not just EPackError, because the file system calls throw types of
  // their own; each then leaves with the installer's name in front.
  try {
    WriteInstaller(options, folder, placements, stub, machine);
  } catch (const std::exception& error) {
    throw sfxpack::EPackError(options.output + ": " + error.what());
  }
  return tools::kExitSuccess;
}

}  // namespace

// RunHostTool supplies the recording platform that Build passes down to the read-back, where its
// boxes are examined.
int main(int argc, char** argv) {
  return tools::RunHostTool(argc, argv, kTool, ParseOptions, Build);
}
