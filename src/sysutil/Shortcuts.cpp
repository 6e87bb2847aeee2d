// Shell shortcut creation; see Shortcuts.h.
#include "sysutil/Shortcuts.h"

#include <charconv>

#include "platform/Platform.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
#include "sysutil/SpecialFolders.h"
#include "sysutil/WindowsVersion.h"
#include "winrules/PathText.h"

namespace sysutil {
namespace {

// Where each accessory lives; the folder is W (Windows), S (system) or a
// fixed path, one column per family.
enum class Base { kWindows, kSystem, kFixed };
// One place a program can be. Resolve joins folder and file without adding a separator, so a
// fixedFolder has to end in a backslash.
struct Location {
  Base base;
  const char* fixedFolder;  // only for kFixed
  const char* file;
};
// One accessory and its home in each family. The file may differ from the name searched for:
// CMD.EXE becomes COMMAND.COM in the win95 column, and MPLAYER.EXE becomes MPLAY32.EXE in the nt
// column.
struct WellKnownProgram {
  const char* name;  // searched as '\' + name in the upper-cased path
  Location nt;
  Location win95;
};

constexpr const char* kAccessories95 = "C:\\Program Files\\Accessories\\";
constexpr const char* kAccessoriesNt =
    "C:\\Program Files\\Windows NT\\Accessories\\";
constexpr const char* kPlusSpider = "C:\\Program Files\\Plus!\\Spider\\";

// Tried in this order; a later match replaces an earlier one.
constexpr WellKnownProgram kWellKnownPrograms[] = {
    {"CALC.EXE",
     {Base::kSystem, "", "CALC.EXE"},
     {Base::kWindows, "", "CALC.EXE"}},
    {"CMD.EXE",
     {Base::kSystem, "", "CMD.EXE"},
     {Base::kWindows, "", "COMMAND.COM"}},
    {"COMMAND.COM",
     {Base::kSystem, "", "CMD.EXE"},
     {Base::kWindows, "", "COMMAND.COM"}},
    {"FREECELL.EXE",
     {Base::kSystem, "", "FREECELL.EXE"},
     {Base::kWindows, "", "FREECELL.EXE"}},
    {"MPLAY32.EXE",
     {Base::kSystem, "", "MPLAY32.EXE"},
     {Base::kWindows, "", "MPLAYER.EXE"}},
    {"MPLAYER.EXE",
     {Base::kSystem, "", "MPLAY32.EXE"},
     {Base::kWindows, "", "MPLAYER.EXE"}},
    {"NOTEPAD.EXE",
     {Base::kSystem, "", "NOTEPAD.EXE"},
     {Base::kWindows, "", "NOTEPAD.EXE"}},
    {"SOL.EXE",
     {Base::kSystem, "", "SOL.EXE"},
     {Base::kWindows, "", "SOL.EXE"}},
    {"SNDREC32.EXE",
     {Base::kSystem, "", "SNDREC32.EXE"},
     {Base::kWindows, "", "SNDREC32.EXE"}},
    {"SNDVOL32.EXE",
     {Base::kSystem, "", "SNDVOL32.EXE"},
     {Base::kWindows, "", "SNDVOL32.EXE"}},
    {"WRITE.EXE",
     {Base::kSystem, "", "WRITE.EXE"},
     {Base::kWindows, "", "WRITE.EXE"}},
    {"WORDPAD.EXE",
     {Base::kFixed, kAccessoriesNt, "WORDPAD.EXE"},
     {Base::kFixed, kAccessories95, "WORDPAD.EXE"}},
    {"MSPAINT.EXE",
     {Base::kSystem, "", "MSPAINT.EXE"},
     {Base::kFixed, kAccessories95, "MSPAINT.EXE"}},
    {"EXPLORER.EXE",
     {Base::kSystem, "", "EXPLORER.EXE"},
     {Base::kWindows, "", "EXPLORER.EXE"}},
    {"SPIDER",
     {Base::kSystem, "", "SPIDER"},
     {Base::kFixed, kPlusSpider, "SPIDER"}},
    {"WINMINE.EXE",
     {Base::kSystem, "", "WINMINE.EXE"},
     {Base::kWindows, "", "WINMINE.EXE"}},
    {"MSHEARTS.EXE",
     {Base::kSystem, "", "MSHEARTS.EXE"},
     {Base::kWindows, "", "MSHEARTS.EXE"}},
};

// Builds the full path by plain joining, so WORDPAD.EXE in the nt column gives "C:\Program
// Files\Windows NT\Accessories\WORDPAD.EXE". It doesn't check that the file exists; SaveShortcut
// does that afterwards.
std::string Resolve(const Location& location) {
  switch (location.base) {
    case Base::kWindows:
      return GetWindowsFolder() + location.file;
    case Base::kSystem:
      return GetSystemFolder() + location.file;
    case Base::kFixed:
      break;
  }
  return std::string(location.fixedFolder) + location.file;
}

// Folders count too, since a shortcut may open a folder.
bool TargetExists(const std::string& path) {
  return FileExists(path) || FolderExists(path);
}

// The whole text as a decimal integer, or 0 when it is not one.
int ParseIconIndex(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars accepts a minus sign but no plus sign, so a plus is skipped by hand: "+3"
  // gives 3.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // All the text must be used up: "3x" stops before the end and gives 0, as do an empty text, a
  // lone "+" and a number too large for int.
  return (error == std::errc() && end == last && first != last) ? value : 0;
}

}  // namespace

TShortcutInfo FillShortcutInfo(const std::string& spec) {
  return FillShortcutInfo(spec, std::string());
}

// Sets the defaults first, then lets the fields found in spec replace them. The arguments passed
// in survive only when nothing is left of spec after its last used '*'.
TShortcutInfo FillShortcutInfo(const std::string& spec,
                               const std::string& arguments) {
  TShortcutInfo info;
  info.WorkingFolder =
      winrules::ExtractFolderPart(spec, platform::Sys().AnsiCodePage());
  info.IconFile = spec;
  info.IconIndex = "0";
  info.Arguments = arguments;

  std::string rest = spec;
  info.Target = winrules::SplitFirstToken(rest, "*");
  for (std::string* field : {&info.WorkingFolder, &info.IconFile,
                             &info.IconIndex, &info.Description}) {
    if (rest.find('*') == std::string::npos) break;
    *field = winrules::SplitFirstToken(rest, "*");
  }
  if (!rest.empty()) info.Arguments = rest;
  return info;
}

std::string LocateSystemProgram(const std::string& path) {
  // By character: a '\' that is the second byte of a double-byte character
  // starts no name.
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  // The table's names are upper-case, so the path is raised to match them.
  const std::string upper = winrules::UpperAscii(path, codePage);
  const bool ntFamily = GetWindowsVersionCode() > 5;
  std::string found;
  for (const WellKnownProgram& program : kWellKnownPrograms) {
    // The backslash in front ties the match to the start of a name: "\MYCALC.EXE" doesn't match
    // CALC.EXE, and neither does a bare "CALC.EXE" without a folder.
    if (codePage.Find(upper, std::string("\\") + program.name) !=
        std::string::npos) {
      // There is no break, because a later row has to be able to replace this result.
      found = Resolve(ntFamily ? program.nt : program.win95);
    }
  }
  return found;
}

// Works in steps: complete the file name, re-point a missing target to a known accessory, check
// the target again, then write. info is taken by value because the re-pointing changes it.
bool SaveShortcut(const std::string& file, TShortcutInfo info) {
  std::string linkFile = file;
  // Compared in upper case, so "Tool.lnk" stays as it is and "Tool" becomes "Tool.lnk".
  if (winrules::UpperAscii(linkFile).find(".LNK") == std::string::npos) {
    linkFile += ".lnk";
  }

  // Only a missing target is looked up; one that exists is kept even when it bears an accessory's
  // name.
  if (!TargetExists(info.Target)) {
    const std::string located = LocateSystemProgram(info.Target);
    if (!located.empty()) {
      // Has to run before Target is replaced, as it compares with the old target. An icon file the
      // caller chose separately is kept.
      if (info.IconFile == info.Target) info.IconFile = located;
      info.Target = located;
      // The old working folder went with the missing target, so it is replaced even when the
      // caller had set it.
      info.WorkingFolder =
          winrules::ExtractFolderPart(located, platform::Sys().AnsiCodePage());
    }
  }

  TShellLink link;
  link.arguments = info.Arguments;
  link.showCommand = platform::kSwShowNormal;
  link.workingDirectory = info.WorkingFolder;
  link.hotKey = 0;
  link.target = info.Target;
  link.description = info.Description;
  link.iconFile = info.IconFile;
  link.iconIndex = ParseIconIndex(info.IconIndex);

  // A shortcut to nothing is never written.
  if (!TargetExists(link.target)) {
    // Also reached when an accessory was located but its file isn't there. The result is true, so
    // only the log tells this apart from a shortcut that was written.
    Log("no shortcut " + linkFile + ": its target " + link.target +
        " is missing");
    return true;
  }
  const std::int32_t result = WriteShellLink(link, linkFile);
  if (result != 0) {
    // Made unsigned so that the mask and the hex output work on the plain bits. For example,
    // 0x80070005 matches the test below and is logged as system error 5.
    const auto code = static_cast<std::uint32_t>(result);
    // An HRESULT that carries a system error (FACILITY_WIN32) names it.
    if ((code & 0xFFFF0000u) == 0x80070000u)
      LogError("could not save the shortcut " + linkFile, code & 0xFFFFu);
    else
      Log("could not save the shortcut " + linkFile + ": result " +
          winrules::HexDword(code));
    return false;
  }
  Log("shortcut " + linkFile + " -> " + link.target +
      (link.arguments.empty() ? std::string() : " " + link.arguments));
  return true;
}

// The platform refuses a file path that doesn't fit the 260 wide characters
// of the link's save buffer, with a failing HRESULT.
std::int32_t WriteShellLink(const TShellLink& link, const std::string& file) {
  return platform::Shl().SaveShellLink(link, file);
}

}  // namespace sysutil
