// pkgtool: makes, lists and unpacks package files ("setup.pkg").
//
//   pkgtool create OUT.pkg FILE...       members named by their file names
//   pkgtool create OUT.pkg --from DIR    every file below DIR, named by its
//                                        path below DIR with '\' separators
//   pkgtool create --codepage CP ...     names stored in ANSI code page CP
//                                        (default 1252, Windows-1252)
//   pkgtool list PKG                     index, offset, size, name per line
//   pkgtool extract PKG DIR              clears DIR, then unpacks into it
//
// Exit status: 0 done, 1 refused or failed (message on standard error,
// naming the package), 2 wrong usage. Used by sfxbuild's tests and by hand.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "common/ToolCommandLine.h"
#include "pkgtool/Commands.h"
#include "pkgtool/ToolPlatform.h"

namespace {

const tools::TToolInfo kTool = {
    "pkgtool",
    "usage: pkgtool create [--codepage CP] OUT.pkg FILE...\n"
    "       pkgtool create [--codepage CP] OUT.pkg --from DIR\n"
    "       pkgtool list PKG\n"
    "       pkgtool extract PKG DIR\n"
    "\n"
    "Makes, lists and unpacks the setup program's package files.\n"
    "  create   members named by their file names, or with --from every file\n"
    "           below DIR named by its path below DIR ('\\' separators);\n"
    "           names in the ANSI code page CP (default 1252)\n"
    "  list     one line per member: index, offset, size, name\n"
    "  extract  empties DIR, then unpacks as the setup program does\n"
    "\n"
    "Exit status: 0 done, 1 refused or failed, 2 wrong usage.\n"};

// args without create's --codepage option, which comes in codePage.
int Run(const std::vector<std::string>& args, const std::string& codePage) {
  const std::string& command = args[0];
  if (command == "create" && args.size() >= 3)
    return pkgtool::CreateCommand({args.begin() + 1, args.end()}, codePage,
                                  std::cout);
  if (command == "list" && args.size() == 2)
    return pkgtool::ListCommand(args[1], std::cout);
  if (command == "extract" && args.size() == 3)
    return pkgtool::ExtractCommand(args[1], args[2], std::cout);
  throw tools::EUsageError(command == "create" || command == "list" ||
                                   command == "extract"
                               ? "wrong number of arguments for " + command
                               : "unknown command \"" + command + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (tools::AnswerHelpOrVersion(arguments, kTool)) return tools::kExitSuccess;
  if (arguments.empty()) return tools::UsageError(kTool, "no command given");
  std::string codePage;
  if (arguments.size() >= 3 && arguments[0] == "create" &&
      arguments[1] == "--codepage") {
    codePage = arguments[2];
    arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
  }
  pkgtool::InstallToolPlatform(argc, argv);
  try {
    return Run(arguments, codePage);
  } catch (const tools::EUsageError& error) {
    return tools::UsageError(kTool, error.what());
  } catch (const std::exception& error) {
    // The package the command works on: create's output, list's and
    // extract's input.
    std::cerr << kTool.name << ": "
              << (arguments.size() > 1 ? arguments[1] : "") << ": "
              << error.what() << "\n";
    return tools::kExitFailure;
  }
}
