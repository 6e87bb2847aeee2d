// The uninstall entry (see UninstallEntry.h).
#include "setup/UninstallEntry.h"

#include <cctype>
#include <vector>

#include "platform/Platform.h"
#include "setup/SetupConstants.h"
#include "setup/TextFile.h"
#include "sysutil/Folders.h"
#include "sysutil/RegistryCalls.h"
#include "winrules/PathText.h"

namespace setup {
namespace {

constexpr platform::RegKey kLm = platform::kHkeyLocalMachine;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

// The digits and dots from at on ("1.1"), without a final dot.
std::string DottedNumberAt(const std::string& text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
  while (end > at && text[end - 1] == '.') --end;
  return text.substr(at, end - at);
}

std::string WithoutLeadingZeros(const std::string& number) {
  const std::size_t first = number.find_first_not_of('0');
  return first == std::string::npos ? "0" : number.substr(first);
}

// The first line of "Version.txt" beside the setup program, or "".
std::string VersionText() {
  std::vector<std::string> lines;
  if (ReadTextLines(sysutil::GetProgramFolder() + kVersionFileName, &lines) !=
          platform::kErrSuccess ||
      lines.empty())
    return std::string();
  return lines.front();
}

std::string Today() {
  const platform::SystemTime now = platform::Sys().LocalTimeNow();
  return winrules::DecimalPadded(static_cast<std::uint32_t>(now.year), 4) +
         winrules::DecimalPadded(static_cast<std::uint32_t>(now.month), 2) +
         winrules::DecimalPadded(static_cast<std::uint32_t>(now.day), 2);
}

}  // namespace

std::string DisplayVersionOf(const std::string& versionText) {
  std::size_t at = 0;
  while (at < versionText.size() && !IsDigit(versionText[at])) ++at;
  if (at == versionText.size()) return std::string();
  std::string version = DottedNumberAt(versionText, at);
  const std::string upper = winrules::UpperAscii(versionText);
  std::size_t build = upper.find("BUILD", at + version.size());
  if (build == std::string::npos) return version;
  build += 5;
  while (build < versionText.size() && versionText[build] == ' ') ++build;
  std::size_t end = build;
  while (end < versionText.size() && IsDigit(versionText[end])) ++end;
  if (end > build)
    version +=
        "." + WithoutLeadingZeros(versionText.substr(build, end - build));
  return version;
}

bool WriteUninstallEntry(const std::string& installFolder) {
  return sysutil::WriteRegString(kLm, kUninstallKey, "DisplayName",
                                 kProductName) &&
         sysutil::WriteRegString(kLm, kUninstallKey, "UninstallString",
                                 "\"" + installFolder + kUninstallLauncherName +
                                     "\" " + kRemoveArgument);
}

bool WriteDeploymentValues(const std::string& installFolder,
                           std::uint64_t placedBytes,
                           const std::string& uninstallerCopy) {
  const std::uint64_t kib = (placedBytes + 1023) / 1024;
  bool written = true;
  const auto string = [&](const char* name, const std::string& data) {
    written =
        sysutil::WriteRegString(kLm, kUninstallKey, name, data) && written;
  };
  const auto dword = [&](const char* name, std::uint32_t data) {
    written = sysutil::WriteRegDword(kLm, kUninstallKey, name, data) && written;
  };
  string("DisplayVersion", DisplayVersionOf(VersionText()));
  string("Publisher", kPublisher);
  string("InstallLocation", installFolder);
  string("DisplayIcon", installFolder + kProgramFileName);
  string("InstallDate", Today());
  dword("EstimatedSize",
        kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kib));
  dword("NoModify", 1);
  dword("NoRepair", 1);
  // No launcher: the uninstaller copy removes by itself, asking nothing.
  string("QuietUninstallString",
         "\"" + uninstallerCopy + "\" " + kRemoveArgument + " /quiet");
  return written;
}

}  // namespace setup
