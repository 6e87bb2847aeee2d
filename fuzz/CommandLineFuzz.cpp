// Fuzz target: both programs' command lines. The input is the command line
// as GetCommandLineA gives it. The target splits it, lets each program
// choose its mode from it, and runs the stub's modes that need no archive
// ("SIZE", "VREMOVE", "REMOVE") and the setup program's start-up.
// Checks: no argument keeps a quote, and the arguments each put in quotes
// split back into themselves; the stub sees the same arguments as the
// setup program; the stub ends with code 0 and the remover erases only a
// folder below the Windows folder's Temp subfolder, never Temp's own files
// or anything elsewhere; the setup program removes exactly when its first
// argument is "/REMOVE", or, on a line with the switches of a scripted run,
// when "/REMOVE" is among them, installs otherwise, and does neither for a
// switch it refuses or "/?"; nothing is left open.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzMachine.h"
#include "setup/SetupEntry.h"
#include "stub/CommandArguments.h"
#include "stub/CommandWords.h"
#include "stub/StubMain.h"
#include "sysutil/CommandLine.h"
#include "sysutil/DeploySwitches.h"
#include "sysutil/ExitCodes.h"
#include "winrules/PathText.h"

namespace {

constexpr const char* kRemover = "C:\\WINDOWS\\Temp\\sarnel_r.exe";
constexpr const char* kSetupProgram = "C:\\Setup\\setup.exe";
constexpr const char* kTemp = "C:\\WINDOWS\\Temp";
// The default log's name on the simulated machine, whose clock stands.
constexpr const char* kLogName = "\\Veltane Setup 20010101-000000.log";
constexpr const char* kInstallQuestion =
    "This program will install Veltane for Windows";
constexpr const char* kRemoveQuestion =
    "This program will remove Veltane for Windows";
constexpr const char* kErasable = "C:\\WINDOWS\\TEMP\\";  // upper-cased
// What the remover may never take: Temp's own files, the Windows folder,
// data elsewhere.
const char* const kKept[] = {kRemover, "C:\\WINDOWS\\Temp\\keep.txt",
                             "C:\\WINDOWS\\system32\\kernel32.dll",
                             "C:\\Data\\d.txt", kSetupProgram};

void CheckSplitting(const std::vector<std::string>& arguments) {
  std::string quoted = "program";
  for (const std::string& argument : arguments) {
    if (argument.find('"') != std::string::npos)
      fuzz::Fail("an argument kept a quote");
    quoted += " \"" + argument + "\"";
  }
  if (sysutil::SplitCommandArguments(quoted) != arguments)
    fuzz::Fail("quoted arguments split into others");
}

void RunStubModes(sim::SimMachine& machine,
                  const std::vector<std::string>& arguments) {
  const stub::TStubArguments stubArguments;
  for (std::size_t i = 0; i <= arguments.size(); ++i) {
    if (stubArguments[i + 1] != (i < arguments.size() ? arguments[i] : ""))
      fuzz::Fail("the stub reads other arguments");
  }
  const stub::TStubMode mode = stub::ChooseStubMode(stubArguments[1]);
  if (mode == stub::TStubMode::kDefault ||
      mode == stub::TStubMode::kExtractToFolder)
    return;

  sim::SimFiles& files = machine.Files();
  const auto before = files.AllPaths();
  if (stub::RunStub() != 0)
    fuzz::Fail("a mode without archive ended with an error");
  for (const std::string& path : before) {
    if (files.FileExists(path) || files.FolderExists(path)) continue;
    const std::string upper = winrules::UpperAscii(path);
    const bool belowTemp =
        upper.compare(0, std::string(kErasable).size(), kErasable) == 0 &&
        upper.find('\\', std::string(kErasable).size()) != std::string::npos;
    if (mode != stub::TStubMode::kRemove || !belowTemp)
      fuzz::Fail("the stub removed something outside a folder below Temp");
  }
  for (const char* kept : kKept)
    if (!files.FileExists(kept))
      fuzz::Fail("the remover took a file it must keep");
}

bool AskedToRemove(sim::SimMachine& machine) {
  for (const sim::MessageBoxCall& box : machine.Ui().MessageBoxes())
    if (box.text == kRemoveQuestion) return true;
  return false;
}

void RunSetupStart(sim::SimMachine& machine, const std::string& line,
                   const std::vector<std::string>& arguments) {
  machine.Sys().SetModuleFileName(kSetupProgram);
  machine.Sys().SetEnvironmentVariable("TEMP", kTemp);
  bool windowOpened = false;
  setup::RunSetupProgram([&windowOpened](const setup::TSetupWindowStart&) {
    windowOpened = true;
    return sysutil::kExitCancelled;
  });
  // The log holds every question, shown or not: a quiet run shows none.
  const sysutil::TDeploySwitches switches =
      sysutil::ReadDeploySwitches(arguments);
  const std::optional<std::string> log = machine.Files().FileContent(
      switches.logFile.value_or(std::string(kTemp) + kLogName));
  if (!log) {
    // A log the run could not write (a path the switch made up): only a
    // watched run can be judged, by its boxes.
    if (switches.Unattended()) return;
  }
  // The log echoes the command line, which may quote either question.
  std::string said = log.value_or("");
  const std::string echoed = "command line: " + line;
  if (const std::size_t at = said.find(echoed); at != std::string::npos)
    said.erase(at, echoed.size());
  const bool asked = said.find(kInstallQuestion) != std::string::npos;
  const bool installs = windowOpened || asked;
  const bool removes =
      said.find(kRemoveQuestion) != std::string::npos || AskedToRemove(machine);
  bool wantsRemoval = !arguments.empty() && arguments[0] == "/REMOVE";
  bool wantsEither = true;
  if (switches.any) {
    wantsRemoval = switches.remove;
    wantsEither = switches.invalid.empty() && !switches.help;
  }
  if (removes != (wantsEither && wantsRemoval) ||
      (log && installs != (wantsEither && !wantsRemoval)) ||
      (installs && removes))
    fuzz::Fail("the setup program chose the wrong mode");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> arguments =
      sysutil::SplitCommandArguments(line);
  CheckSplitting(arguments);

  fuzz::TFuzzMachine fuzzMachine;
  sim::SimMachine& machine = fuzzMachine.machine;
  machine.Sys().SetWindowsDirectory("C:\\WINDOWS");
  machine.Sys().SetSystemDirectory("C:\\WINDOWS\\system32");
  machine.MakeStandardFolders();
  for (const char* kept : kKept) machine.Files().PutFile(kept, "MZ");
  machine.Files().PutFile("C:\\WINDOWS\\Temp\\pkg\\a\\b.txt", "package file");
  machine.Sys().SetModuleFileName(kRemover);
  machine.Sys().SetCommandLine(line);

  RunStubModes(machine, arguments);
  RunSetupStart(machine, line, arguments);
  fuzzMachine.RequireNothingOpen();
  return 0;
}
