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

#include "common/RecordingPlatform.h"
#include "common/ToolCommandLine.h"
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

// The engine's paths use '\'; the posix backend reads it as '/'.
std::string WindowsSeparators(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (tools::AnswerHelpOrVersion(arguments, kTool)) return tools::kExitSuccess;
  if (arguments.size() != 2)
    return tools::UsageError(kTool, "ARCHIVE and DESTFOLDER are needed");
  tools::TRecordingPlatform machine(argc, argv);
  platform::Install(&machine);
  unzip::ExtractZipArchive(WindowsSeparators(arguments[0]),
                           WindowsSeparators(arguments[1]));
  platform::Install(nullptr);
  for (const tools::TShownBox& box : machine.Boxes())
    std::cerr << kTool.name << ": " << arguments[0] << ": " << box.caption
              << ": " << box.text << "\n";
  return machine.Boxes().empty() ? tools::kExitSuccess : tools::kExitFailure;
}
