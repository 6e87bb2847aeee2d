// The placement table and the copy step of the install procedure (see
// PlacementRules.h).
#include "setup/PlacementRules.h"

#include <vector>

#include "platform/Platform.h"
#include "sysutil/FolderTree.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
#include "winrules/PathText.h"
#include "winrules/TextLines.h"

namespace setup {

const TPlacementRule PlacementRules[7] = {
    {".RT_", "Res\\", ".rtf"},              // rich-text documents
    {".DC_", "DCT\\", ".DCT"},              // dictionaries
    {".VELTAN_", "Samples\\", ".veltane"},  // sample documents
    {".AS_", "Skins\\", ".asz"},            // skins
    {".EX_", "", ".exe"},                   // programs
    {".PD_", "", ".pdf"},                   // the user guide
    {".BP_", "", ".bpl"},                   // the run-time library
};

namespace {

// The extension of the file-name part from its last '.', or "" without one.
std::string NameExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

std::string PlacementTarget(const std::string& extractedPath,
                            const std::string& installFolder) {
  // A subfolder line of the listing is never placed.
  if (sysutil::IsFolderLine(extractedPath)) return "";
  const std::string name =
      winrules::ExtractNamePart(extractedPath, platform::Sys().AnsiCodePage());
  const std::string extension = NameExtension(name);
  const std::string key = winrules::UpperAscii(extension);
  for (const TPlacementRule& rule : PlacementRules) {
    if (key != rule.packedExtension) continue;
    const std::string base = name.substr(0, name.size() - extension.size());
    return installFolder + rule.subfolder + base + rule.newExtension;
  }
  return "";
}

bool PlaceExtractedFiles(const std::string& listing,
                         const std::string& installFolder, TSetupWindow& window,
                         std::uint64_t* placedBytes) {
  const std::vector<std::string> lines = winrules::SplitLines(listing);
  window.SetProgressMax(static_cast<int>(lines.size()));
  bool placed = true;
  *placedBytes = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    window.SetProgressPosition(static_cast<int>(i));
    window.RepaintNow();
    const std::string target = PlacementTarget(lines[i], installFolder);
    if (target.empty()) continue;
    // A file in use or a full disk skips just this file.
    const platform::WinError error =
        platform::Files().CopyFileTo(lines[i], target, /*failIfExists=*/false);
    if (error != platform::kErrSuccess) {
      sysutil::LogError("could not place " + target, error);
      placed = false;
      continue;
    }
    const std::int32_t size = sysutil::GetFileSizeByName(target);
    *placedBytes += static_cast<std::uint32_t>(size);
    sysutil::Log("placed " + target + " (" + std::to_string(size) + " bytes)");
  }
  return placed;
}

}  // namespace setup
