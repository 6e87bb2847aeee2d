// Fuzz target: the placement rules on arbitrary member names. The input is
// a list of member names, one per line (the first 16 count: more names add
// time, not other paths); the target packs them (each member's bytes are
// its own index) and runs the install procedure's steps 4 to 12
// on them: the package extracted into the install folder's "Package\",
// listed, and every file placed by its disguised extension. Checks: nothing
// is made outside the install folder, every placed file is a copy of an
// extracted member, and nothing is left open.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzMachine.h"
#include "pak/ExtractPackage.h"
#include "setup/PlacementRules.h"
#include "setup/SetupWindow.h"
#include "sysutil/FolderTree.h"
#include "winrules/PathText.h"

namespace {

constexpr const char* kPackagePath = "C:\\Setup\\setup.pkg";
constexpr const char* kInstallFolder = "C:\\Program Files\\Veltane\\";
constexpr std::size_t kMaxMembers = 16;
constexpr std::size_t kNameField = 256;

class TQuietWindow : public setup::TSetupWindow, public pak::IPackageProgress {
 public:
  std::string DirectoryText() override { return kInstallFolder; }
  std::string StartMenuText() override { return ""; }
  void SetDirectoryText(const std::string&) override {}
  void SetStartMenuText(const std::string&) override {}
  void SetStatusText(const std::string&) override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void RepaintNow() override {}
  void CloseWindow() override {}
  platform::WindowHandle Handle() override { return 0; }
  void SetMaximum(int) override {}
  void SetPosition(int) override {}
  void Repaint() override {}
};

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A package as shipped: header, members back to back, the directory behind.
std::string PackageOf(const std::vector<std::string>& names) {
  std::string members, directory;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string bytes = std::to_string(i);
    directory += names[i] + std::string(kNameField - names[i].size(), '\0');
    directory += std::string(2, '\0');
    Put32(directory, static_cast<std::uint32_t>(86 + members.size()));
    Put32(directory, static_cast<std::uint32_t>(bytes.size()));
    members += bytes;
  }
  std::string header("\0\0\1\0", 4);
  Put32(header, static_cast<std::uint32_t>(86 + members.size()));
  Put32(header, static_cast<std::uint32_t>(names.size()));
  header += std::string(50, '\0') + std::string(24, 'X');
  return header + members + directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::vector<std::string> names;
  std::string rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && names.size() < kMaxMembers) {
    std::string name = winrules::SplitFirstToken(rest, "\n");
    if (name.size() > kNameField) name.resize(kNameField);
    names.push_back(name);
  }

  fuzz::TFuzzMachine fuzzMachine;
  sim::SimFiles& files = fuzzMachine.machine.Files();
  files.PutFile(kPackagePath, PackageOf(names));
  files.PutFolder(kInstallFolder);
  const auto before = files.AllPaths();

  TQuietWindow window;
  const std::string packageFolder = std::string(kInstallFolder) + "Package\\";
  bool complete = false;
  if (pak::ExtractPackage(kPackagePath, packageFolder, window, &complete))
    fuzz::Fail("ExtractPackage failed on a package it could open");
  std::uint64_t placedBytes = 0;
  setup::PlaceExtractedFiles(sysutil::ListFolder(packageFolder, false),
                             kInstallFolder, window, &placedBytes);

  fuzzMachine.RequireNothingOpen();
  fuzzMachine.RequireNothingMadeOutside(before, kInstallFolder);
  std::set<std::string> memberBytes;
  for (std::size_t i = 0; i < names.size(); ++i)
    memberBytes.insert(std::to_string(i));
  for (const std::string& path : files.PathsUnder(kInstallFolder)) {
    if (path.back() == '\\') continue;
    if (memberBytes.count(*files.FileContent(kInstallFolder + path)) == 0)
      fuzz::Fail("a placed file is no copy of a member");
  }
  return 0;
}
