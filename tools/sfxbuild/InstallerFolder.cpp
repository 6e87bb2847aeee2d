// Reading and checking an installer folder (InstallerFolder.h).
#include "InstallerFolder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>

#include "FileBytes.h"
#include "ScriptCheck.h"
#include "pkgtool/HostNames.h"
#include "setup/SetupConstants.h"
#include "winrules/LittleEndian.h"
#include "winrules/PathText.h"

namespace sfxbuild {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPackageFolderName = "package";
constexpr const char* kSetupProgramName = "setup.exe";

struct TExpectedFile {
  const char* name;
  const char* use;  // why the installer needs it
};

// The files beside the setup program in the shipped installer.
const TExpectedFile kExpectedFiles[] = {
    {kSetupProgramName, "the setup program, which the stub starts"},
    {setup::kScriptFileName, "the registry values the installation writes"},
    {setup::kReadMeFileName, "opened by the setup window's read-me line"},
    {"eula.rtf", "the licence, shipped beside the setup program"},
    {"Version.txt", "the version note, shipped beside the setup program"},
};

// "MZ" and, where the DOS header points, "PE\0\0".
bool IsWindowsProgram(const sfxpack::TBytes& bytes) {
  constexpr std::size_t kNewHeaderPointer = 0x3C;
  if (bytes.size() < kNewHeaderPointer + 4 || bytes[0] != 'M' ||
      bytes[1] != 'Z')
    return false;
  const std::size_t at = winrules::ReadLe32(bytes.data() + kNewHeaderPointer);
  return at <= bytes.size() - 4 && bytes[at] == 'P' && bytes[at + 1] == 'E' &&
         bytes[at + 2] == 0 && bytes[at + 3] == 0;
}

std::string DisplayPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

}  // namespace

std::string PackageFileName() { return setup::kPackageFileName; }

TInstallerFolder ReadInstallerFolder(const std::string& folder,
                                     TFindings& findings) {
  TInstallerFolder result;
  result.display = folder;
  while (result.display.size() > 1 && result.display.back() == '/')
    result.display.pop_back();
  result.packageDisplay = DisplayPath(result.display, kPackageFolderName);

  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    findings.Error(result.display, 0, "is not a folder");
    return result;
  }
  // The top of the folder by upper-cased name: Windows would see one file
  // where Linux keeps two that differ in case.
  std::map<std::string, std::vector<std::string>> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    entries[winrules::UpperAscii(name)].push_back(name);
  }
  if (error) {
    findings.Error(result.display, 0, "cannot be listed: " + error.message());
    return result;
  }
  for (auto& [key, names] : entries) {
    std::sort(names.begin(), names.end());
    for (std::size_t i = 1; i < names.size(); ++i)
      findings.Error(DisplayPath(result.display, names[i]), 0,
                     "differs from \"" + names[0] +
                         "\" only in case: Windows keeps one of them");
  }

  for (const TExpectedFile& expected : kExpectedFiles) {
    const auto found = entries.find(winrules::UpperAscii(expected.name));
    if (found == entries.end()) {
      findings.Error(DisplayPath(result.display, expected.name), 0,
                     std::string("is missing: ") + expected.use);
      continue;
    }
    TPayloadFile file;
    file.name = found->second.front();
    file.display = DisplayPath(result.display, file.name);
    try {
      file.bytes = sfxpack::ReadWholeFile(DisplayPath(folder, file.name));
    } catch (const std::exception& failure) {
      findings.Error(file.display, 0, failure.what());
      continue;
    }
    const std::string expectedName = expected.name;
    if (expectedName == kSetupProgramName && !IsWindowsProgram(file.bytes))
      findings.Error(file.display, 0, "is not a Windows program");
    if (expectedName == setup::kScriptFileName) {
      CheckSetupScript(file.display,
                       std::string(file.bytes.begin(), file.bytes.end()),
                       findings);
    }
    result.payload.push_back(std::move(file));
    entries.erase(found);
  }

  const auto package = entries.find(winrules::UpperAscii(kPackageFolderName));
  if (package == entries.end() ||
      !fs::is_directory(DisplayPath(folder, package->second.front()))) {
    findings.Error(result.packageDisplay, 0,
                   "is missing: the folder of the application's files, "
                   "which become setup.pkg");
  } else {
    try {
      result.members = pkgtool::MembersFromTree(
          DisplayPath(folder, package->second.front()),
          pkgtool::kDefaultCodePage, pkgtool::NameCheck::kCallerChecks);
    } catch (const std::exception& failure) {
      findings.Error(result.packageDisplay, 0, failure.what());
    }
    entries.erase(package);
  }

  for (const auto& [key, names] : entries) {
    findings.Warning(DisplayPath(result.display, names.front()), 0,
                     key == winrules::UpperAscii(setup::kPackageFileName)
                         ? "is not shipped: setup.pkg is made from the "
                           "package folder"
                         : "is not shipped: only the setup program's files "
                           "and the package folder go into the installer");
  }
  return result;
}

}  // namespace sfxbuild
