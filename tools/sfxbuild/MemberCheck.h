// The check of the package members: each file there to be read, each name
// one that Windows creates as it is, no two names that Windows takes for
// one, paths within Windows' length with the default install folder, and
// where the setup program's placement rules put each file
// (setup/PlacementRules), with a warning for a file they leave where the
// package put it. The files the setup program
// itself opens after placing (the application, the uninstall launcher, the
// user guide) must be among the placed ones.
//
// Caller: sfxbuild's main.
#pragma once

#include <string>
#include <vector>

#include "Findings.h"
#include "pkgtool/PackageMembers.h"

namespace sfxbuild {

struct TMemberPlacement {
  std::string member;  // the member name, '\' separators
  std::uint64_t size = 0;
  // Below the install folder where the setup program puts it ("Res\a.rtf");
  // "" for a file no rule places.
  std::string target;
};

// One entry per member, in member order. packageDisplay names the package
// folder in the findings.
std::vector<TMemberPlacement> CheckPackageMembers(
    const std::vector<pkgtool::PackageMember>& members,
    const std::string& packageDisplay, TFindings& findings);

}  // namespace sfxbuild
