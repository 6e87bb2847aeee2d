// The package tool's three commands. Each returns the exit status (0) or
// raises ToolError (the package reader's failures among them), which
// main() reports.
//
// Caller: the package tool's main() (PkgTool.cpp).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pkgtool {

// create OUT FILE... / create OUT --from DIR, member names stored in the
// code page given by its number (empty: Windows-1252).
int CreateCommand(const std::vector<std::string>& arguments,
                  const std::string& codePage, std::ostream& out);
// list PKG: one line per entry: index, offset, size, name.
int ListCommand(const std::string& package, std::ostream& out);
// extract PKG DIR: through ExtractPackage, like the setup program.
int ExtractCommand(const std::string& package, const std::string& folder,
                   std::ostream& out);

}  // namespace pkgtool
