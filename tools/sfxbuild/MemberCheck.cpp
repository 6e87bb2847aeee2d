// The package member check (MemberCheck.h).
#include "MemberCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "pak/MemberNameProblem.h"
#include "pkgtool/HostNames.h"
#include "setup/PlacementRules.h"
#include "setup/SetupConstants.h"
#include "winrules/CodePage.h"
#include "winrules/PathText.h"

namespace sfxbuild {
namespace {

// CreateFileA takes MAX_PATH (260) characters with the closing NUL.
constexpr std::size_t kLongestWindowsPath = 259;
// The install procedure unpacks the package into this subfolder.
constexpr const char* kPackageSubfolder = "Package\\";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A member name, or the path of its file, with Linux's separators.
std::string WithSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string DisplayOf(const std::string& packageDisplay,
                      const std::string& member) {
  return packageDisplay + "/" + WithSlashes(member);
}

// The packed name that the placement rules turn into the given installed
// name ("WVeltane.exe" -> "WVeltane.ex_"), for messages.
std::string PackedNameOf(const std::string& installed) {
  const std::string base =
      winrules::StripExtension(installed, winrules::CodePage());
  const std::string extension = installed.substr(base.size());
  for (const setup::TPlacementRule& rule : setup::PlacementRules) {
    if (winrules::UpperAscii(rule.newExtension) ==
        winrules::UpperAscii(extension)) {
      std::string packed = rule.packedExtension;
      std::transform(packed.begin(), packed.end(), packed.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      return base + packed;
    }
  }
  return installed;
}

// Why a member's file cannot be packed, or "". A link to a file that is
// gone, or a pipe or device, would fail (a pipe: block) only while the
// package is written, with no finding naming it.
std::string UnreadableSource(const std::string& source) {
  const std::string path = WithSlashes(source);
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return "is missing (a link to a file that is not there?)";
  if (error) return "cannot be read: " + error.message();
  if (!std::filesystem::is_regular_file(status))
    return "is not a plain file (a pipe or a device?)";
  if (!std::ifstream(path, std::ios::binary))
    return "cannot be opened for reading";
  return "";
}

struct TNeededFile {
  const char* installedName;
  bool required;
  const char* use;
};

// Files the setup program opens in the install folder after placing.
const TNeededFile kNeededFiles[] = {
    {setup::kProgramFileName, true,
     "the setup program stops with \"Setup cannot find it's program file\" "
     "without it"},
    {setup::kUninstallLauncherName, true,
     "the uninstall entry and the Uninstall shortcut start it"},
    {setup::kUserGuideFileName, false,
     "the start menu's user guide shortcut points at it"},
};

}  // namespace

std::vector<TMemberPlacement> CheckPackageMembers(
    const std::vector<pkgtool::PackageMember>& members,
    const std::string& packageDisplay, TFindings& findings) {
  const std::string installFolder = setup::kDefaultInstallFolder;
  std::vector<TMemberPlacement> placements;
  std::map<std::string, std::string> seen;  // upper-cased name -> first name
  if (members.empty()) {
    findings.Error(packageDisplay, 0,
                   "holds no file: the setup program stops with \"Setup "
                   "cannot find it's installation files\"");
  }
  for (const pkgtool::PackageMember& member : members) {
    const std::string display = DisplayOf(packageDisplay, member.name);
    TMemberPlacement placement{member.name, member.size, ""};

    const std::string unreadable = UnreadableSource(member.source);
    if (!unreadable.empty()) findings.Error(display, 0, unreadable);

    const std::string problem = pak::MemberNameProblem(
        member.name, winrules::CodePage::ForNumber(pkgtool::kDefaultCodePage));
    if (!problem.empty()) findings.Error(display, 0, "the name " + problem);
    const auto [first, isNew] =
        seen.emplace(winrules::UpperAscii(member.name), member.name);
    if (!isNew) {
      findings.Error(display, 0,
                     "differs from " + Quoted(first->second) +
                         " only in case: on Windows one overwrites the other");
    }

    const std::string unpacked =
        installFolder + kPackageSubfolder + member.name;
    if (member.name.find('\\') != std::string::npos) {
      findings.Warning(
          display, 0,
          "lies in a subfolder, where the placement rules place "
          "nothing: it stays in the install folder as " +
              Quoted(std::string(kPackageSubfolder) + member.name));
    } else {
      const std::string target =
          setup::PlacementTarget(unpacked, installFolder);
      if (target.empty()) {
        findings.Warning(display, 0,
                         "no placement rule takes its extension: the setup "
                         "program deletes it with the Package folder at the "
                         "end of the install");
      } else {
        placement.target = target.substr(installFolder.size());
      }
    }
    const std::size_t longest = std::max(
        unpacked.size(), installFolder.size() + placement.target.size());
    if (longest > kLongestWindowsPath) {
      findings.Error(
          display, 0,
          "with the default install folder its path has " +
              std::to_string(longest) + " characters, more than the " +
              std::to_string(kLongestWindowsPath) + " Windows allows");
    }
    placements.push_back(placement);
  }

  for (const TNeededFile& needed : kNeededFiles) {
    const std::string key = winrules::UpperAscii(needed.installedName);
    const bool placed = std::any_of(
        placements.begin(), placements.end(), [&](const TMemberPlacement& p) {
          return winrules::UpperAscii(p.target) == key;
        });
    if (placed || members.empty()) continue;
    const std::string text = "has no " +
                             Quoted(PackedNameOf(needed.installedName)) +
                             ", which is placed as " +
                             Quoted(needed.installedName) + ": " + needed.use;
    if (needed.required)
      findings.Error(packageDisplay, 0, text);
    else
      findings.Warning(packageDisplay, 0, text);
  }
  return placements;
}

}  // namespace sfxbuild
