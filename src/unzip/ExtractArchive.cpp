// ExtractZipArchive (see Unzip.h): lists the archive, shows the progress
// before each member, extracts each into the destination folder and
// reports every problem in a box.
#include <algorithm>

#include "platform/Platform.h"
#include "sysutil/Folders.h"
#include "sysutil/InstallLog.h"
#include "unzip/ProgressLabel.h"
#include "unzip/Unzip.h"
#include "unzip/UnzipState.h"
#include "unzip/ZipRead.h"
#include "winrules/PathComponents.h"
#include "winrules/PathRoot.h"
#include "winrules/PathText.h"

namespace unzip {
namespace {

constexpr std::uint16_t kEscapeKey = platform::kVkEscape;

// The member name without empty and "." components: separators at its
// start and doubled ones are dropped, as other extractors do, so that
// "/top/a.txt" lands at top\a.txt under the destination, and "./docs/" (as
// tar-like archivers name every member) at docs\. A final separator (a
// folder member) stays; "./" alone is the destination itself.
std::string WithoutEmptyOrSelfComponents(std::string_view name,
                                         const winrules::CodePage& codePage) {
  const std::string path = winrules::WithoutSelfComponents(name, codePage);
  std::string kept;
  bool afterSeparator = true;
  for (std::size_t at = 0; at < path.size();) {
    const std::size_t next = codePage.NextChar(path, at);
    const bool separator = path[at] == '\\';
    if (!separator || !afterSeparator) kept += path.substr(at, next - at);
    afterSeparator = separator;
    at = next;
  }
  return kept;
}

// The box for a member that did not extract; "" for one that did.
std::string MemberMessage(TUnzipResult result, const TZipListing& listing) {
  switch (result) {
    case kUnzipOk:
      return std::string();
    case kUnzipCrcError:
      return "CRC-Error!";
    case kUnzipWriteError:
      return std::string("Write error! on ") + listing.FileName;
    case kUnzipReadError:
      return "Read error!";
    case kUnzipBadData:
      return "Error in Zip file structure!";
    case kUnzipAborted:
      return "Aborted by user!";
    case kUnzipUnsupported:
      return listing.Method > 8 ? "Unknown pack method!"
                                : "ZIP Format not supported!";
    case kUnzipEncrypted:
      break;  // below, where any code outside the list would end as well
  }
  return "File encrypted, skipped!";
}

// What a member that did not extract says of the whole run.
TArchiveOutcome OutcomeOfFailure(TUnzipResult result) {
  switch (result) {
    case kUnzipAborted:
      return TArchiveOutcome::kAbortedByUser;
    case kUnzipWriteError:
      return TArchiveOutcome::kNotWritten;
    case kUnzipOk:
    case kUnzipCrcError:
    case kUnzipReadError:
    case kUnzipBadData:
    case kUnzipUnsupported:
    case kUnzipEncrypted:
      break;
  }
  return TArchiveOutcome::kDamaged;
}

// What did not extract, with the system's error when a call failed; the box
// that follows says what the engine made of it.
void LogFailure(const std::string& what) {
  if (UnzipState.SystemError == platform::kErrSuccess)
    sysutil::Log("could not extract " + what);
  else
    sysutil::LogError("could not extract " + what, UnzipState.SystemError);
  UnzipState.SystemError = platform::kErrSuccess;
}

void ShowProgress(std::uint16_t index, std::uint16_t total) {
  // A quiet run has no window to show it in.
  if (ProgressLabel == 0) return;
  // An end record that states 0 entries while members follow would divide
  // by zero; those members show as complete.
  std::uint16_t percent = 100;
  if (total != 0)
    percent = static_cast<std::uint16_t>(
        static_cast<std::int64_t>(static_cast<double>(index) / total * 100.0));
  platform::Ui().SetText(
      ProgressLabel, "Extracting, " + std::to_string(percent) + "% complete");
  platform::Ui().RepaintWindow(ProgressLabel);
}

}  // namespace

TArchiveOutcome ExtractZipArchive(const std::string& archiveName,
                                  const std::string& destinationFolder) {
  // Made absolute once, at the start: the folder walk of each member moves
  // the current directory, which would otherwise move the archive and every
  // later member.
  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  const std::string current = platform::Files().CurrentDirectory();
  const std::string folder = winrules::IncludeTrailingSlash(
      winrules::MakeAbsolute(destinationFolder, current, codePage), codePage);
  const std::string archivePath =
      winrules::MakeAbsolute(archiveName, current, codePage);
  if (!sysutil::FileExists(archivePath)) {
    ShowInstallerMessage("The specified file, " +
                             winrules::ExtractNamePart(archiveName, codePage) +
                             " is not found or not a ZIP file!",
                         platform::kMbOk);
    return TArchiveOutcome::kDamaged;
  }
  TZipListing listing;
  std::uint16_t total = 0;
  UnzipState.SystemError = platform::kErrSuccess;
  TZipListResult r = OpenZipListing(archivePath, listing, total);
  // Opened once for all members rather than once each; what a member meets
  // when it can't be opened is the same either way (ExtractZipMember).
  const platform::FileHandle archive =
      r == kZipEntry ? OpenZipArchive(archivePath) : platform::kInvalidFile;
  std::uint16_t index = 0;
  bool stopped = false;
  TArchiveOutcome outcome = TArchiveOutcome::kComplete;
  while (r == kZipEntry) {
    ++index;
    ShowProgress(index, total);
    const std::string name =
        WithoutEmptyOrSelfComponents(listing.FileName, codePage);
    const std::string destination = folder + name;
    TUnzipResult result;
    // Refused before anything is touched: a name that steps out of the
    // folder, or a path too long for the 260-character path buffers.
    const bool unsafeName = winrules::HasDotComponent(name);
    if (unsafeName || destination.size() > kMaxDestinationPath) {
      result = kUnzipWriteError;
    } else {
      // Clears read-only, hidden and system so that the member can replace it.
      if (sysutil::FileExists(destination))
        platform::Files().SetAttributes(destination, platform::kAttrArchive);
      result = ExtractZipMember(
          archive, destination, listing.Attributes, kEscapeKey,
          listing.LocalHeaderOffset,
          {listing.Crc32, listing.CompressedSize, listing.UncompressedSize});
    }
    // A call that failed on the way to a whole member (a file created once
    // its folder was made) is none of the next member's failures.
    if (result == kUnzipOk) UnzipState.SystemError = platform::kErrSuccess;
    if (result != kUnzipOk) {
      LogFailure("the member " + std::string(listing.FileName) + " of " +
                 archivePath + " into " + destination);
      ShowInstallerMessage(MemberMessage(result, listing), platform::kMbOk);
      outcome = std::min(outcome, unsafeName ? TArchiveOutcome::kDamaged
                                             : OutcomeOfFailure(result));
    }
    if (result == kUnzipReadError || result == kUnzipBadData ||
        result == kUnzipAborted) {
      stopped = true;
      break;
    }
    r = NextZipEntry(listing);
  }
  CloseZipListing(listing);
  if (archive != platform::kInvalidFile) platform::Files().Close(archive);
  if (stopped) {
    ShowInstallerMessage("Unzipping aborted!", platform::kMbOk);
    return outcome;
  }
  switch (r) {
    case kZipBadStructure:
      ShowInstallerMessage("Error in Zip file structure!", platform::kMbOk);
      break;
    case kZipUnreadable:
      LogFailure("the archive " + archivePath);
      ShowInstallerMessage("Error reading Zipfile!", platform::kMbOk);
      break;
    case kZipEntry:    // the loop ends on it only when stopped
    case kZipNoEntry:  // the whole directory was read
      return outcome;
  }
  return TArchiveOutcome::kDamaged;
}

}  // namespace unzip
