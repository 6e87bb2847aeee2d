// pkgtool: makes, lists and unpacks package files ("setup.pkg").
//
//   pkgtool create OUT.pkg FILE...       members named by their file names
//   pkgtool create OUT.pkg --from DIR    every file below DIR, named by its
//                                        path below DIR with '\' separators
//   pkgtool list PKG                     index, offset, size, name per line
//   pkgtool extract PKG DIR              clears DIR, then unpacks into it
//
// Exit status: 0 done, 1 refused or failed (message on standard error),
// 2 wrong usage. Used by examples/make-installer.sh and the tests.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "pkgtool/Commands.h"
#include "pkgtool/ToolPlatform.h"

namespace {

constexpr const char* kUsage =
    "usage: pkgtool create OUT.pkg FILE...\n"
    "       pkgtool create OUT.pkg --from DIR\n"
    "       pkgtool list PKG\n"
    "       pkgtool extract PKG DIR\n";

int Run(const std::vector<std::string>& args) {
  const std::string command = args.empty() ? "" : args[0];
  if (command == "create" && args.size() >= 3)
    return pkgtool::CreateCommand({args.begin() + 1, args.end()}, std::cout);
  if (command == "list" && args.size() == 2)
    return pkgtool::ListCommand(args[1], std::cout);
  if (command == "extract" && args.size() == 3)
    return pkgtool::ExtractCommand(args[1], args[2], std::cout);
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  pkgtool::InstallToolPlatform(argc, argv);
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "pkgtool: " << error.what() << "\n";
    return 1;
  }
}
