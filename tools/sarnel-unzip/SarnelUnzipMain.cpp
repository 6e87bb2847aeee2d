// sarnel-unzip: runs the stub's ZIP extraction on real Linux files.
//
//   sarnel-unzip ARCHIVE DESTFOLDER
//
// Every message box the extraction shows is printed as one line
// "sarnel-unzip: ARCHIVE: Installer: TEXT" on standard error; the exit code
// is 1 if any box was shown, 0 otherwise, 2 for a wrong command line. Used
// by the benchmarks and by hand to try archives against the engine.
#include <iostream>
#include <string>
#include <vector>

#include "common/HostToolMain.h"
#include "unzip/Unzip.h"

namespace {

const tools::TToolInfo kTool = {
    "sarnel-unzip",
    "usage: sarnel-unzip ARCHIVE DESTFOLDER\n"
    "\n"
    "Extracts every member of the ZIP archive into DESTFOLDER with the\n"
    "installer stub's own engine. Each message the stub would show in a box\n"
    "is printed on standard error.\n"
    "\n"
    "Exit status: 0 extracted without a message, 1 a message was shown,\n"
    "2 wrong usage.\n"};

struct TOptions {
  std::string archive, destination;
};

TOptions ParseOptions(const std::vector<std::string>& arguments) {
  // Named before the count, so that a mistyped option is not taken for a
  // file and answered with the wrong complaint.
  for (const std::string& argument : arguments)
    if (argument.size() > 1 && argument[0] == '-')
      throw tools::EUsageError("unknown option " + argument);
  if (arguments.size() != 2)
    throw tools::EUsageError("ARCHIVE and DESTFOLDER are needed");
  return {arguments[0], arguments[1]};
}

// The engine's paths use '\'; the posix backend reads it as '/'.
std::string WindowsSeparators(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

int Extract(const TOptions& options, const tools::TRecordingPlatform& machine) {
  unzip::ExtractZipArchive(WindowsSeparators(options.archive),
                           WindowsSeparators(options.destination));
  for (const tools::TShownBox& box : machine.Boxes())
    std::cerr << kTool.name << ": " << options.archive << ": " << box.caption
              << ": " << box.text << "\n";
  return machine.Boxes().empty() ? tools::kExitSuccess : tools::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  return tools::RunHostTool(argc, argv, kTool, ParseOptions, Extract);
}
