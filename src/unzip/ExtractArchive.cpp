// ExtractZipArchive (see Unzip.h): lists the archive, shows the progress
// before each member, extracts each into the destination folder and
// reports every problem in a box.
#include <cstring>

#include "platform/Platform.h"
#include "sysutil/PathText.h"
#include "unzip/ProgressLabel.h"
#include "unzip/Unzip.h"
#include "unzip/ZipRead.h"

namespace unzip {
namespace {

constexpr std::uint16_t kEscapeKey = platform::kVkEscape;

char UpperDrive(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The folder the run extracts into, made absolute against the current
// directory once at the start: the folder walk of each member moves the
// current directory, which would otherwise move every later member.
std::string AbsoluteFolder(const std::string& folder) {
  const std::string current = platform::Files().CurrentDirectory();
  const bool hasDrive = folder.size() >= 2 && folder[1] == ':';
  std::string absolute;
  if (folder.size() >= 2 && folder[0] == '\\' && folder[1] == '\\')
    absolute = folder;  // \\server\share
  else if (hasDrive && folder.size() >= 3 && folder[2] == '\\')
    absolute = folder;
  else if (hasDrive)  // "D:sub": relative to that drive
    absolute = (UpperDrive(current[0]) == UpperDrive(folder[0]) && current.size() >= 2 &&
                        current[1] == ':'
                    ? sysutil::IncludeTrailingSlash(current)
                    : folder.substr(0, 2) + "\\") +
               folder.substr(2);
  else if (!folder.empty() && folder[0] == '\\')  // root of the current drive
    absolute = (current.size() >= 2 && current[1] == ':' ? current.substr(0, 2) : "") + folder;
  else
    absolute = sysutil::IncludeTrailingSlash(current) + folder;
  return sysutil::IncludeTrailingSlash(absolute);
}

bool HasParentComponent(const char* name) {
  const char* start = name;
  for (;;) {
    const char* end = std::strchr(start, '\\');
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
    if (length == 2 && start[0] == '.' && start[1] == '.') return true;
    if (end == nullptr) return false;
    start = end + 1;
  }
}

bool FileExists(const std::string& path) {
  const std::uint32_t attributes = platform::Files().GetAttributes(path);
  return attributes != platform::kInvalidAttributes && (attributes & platform::kAttrDirectory) == 0;
}

std::string MemberMessage(TUnzipResult result, const TZipListing& listing) {
  switch (result) {
    case kUnzipCrcError: return "CRC-Error!";
    case kUnzipWriteError: return std::string("Write error! on ") + listing.FileName;
    case kUnzipReadError: return "Read error!";
    case kUnzipBadData: return "Error in Zip file structure!";
    case kUnzipAborted: return "Aborted by user!";
    case kUnzipUnsupported:
      return listing.Method > 8 ? "Unknown pack method!" : "ZIP Format not supported!";
    default: return "File encrypted, skipped!";
  }
}

void ShowProgress(std::uint16_t index, std::uint16_t total) {
  // An end record that states 0 entries while members follow would divide
  // by zero; those members show as complete.
  std::uint16_t percent = 100;
  if (total != 0)
    percent = static_cast<std::uint16_t>(
        static_cast<std::int64_t>(static_cast<double>(index) / total * 100.0));
  platform::Ui().SetText(ProgressLabel, "Extracting, " + std::to_string(percent) + "% complete");
  platform::Ui().RepaintWindow(ProgressLabel);
}

}  // namespace

void ExtractZipArchive(const std::string& archivePath, const std::string& destinationFolder) {
  const std::string folder = AbsoluteFolder(destinationFolder);
  if (!FileExists(archivePath)) {
    ShowInstallerMessage("The specified file, " + sysutil::ExtractNamePart(archivePath) +
                             " is not found or not a ZIP file!",
                         platform::kMbOk);
    return;
  }
  TZipListing listing;
  std::uint16_t total = 0;
  int r = OpenZipListing(archivePath, listing, total);
  std::uint16_t index = 0;
  bool stopped = false;
  while (r == 0) {
    ++index;
    ShowProgress(index, total);
    const std::string destination = folder + listing.FileName;
    TUnzipResult result;
    // Refused before anything is touched: a name that climbs out of the
    // folder, or a path too long for the 260-character path buffers.
    if (HasParentComponent(listing.FileName) || destination.size() > kMaxDestinationPath) {
      result = kUnzipWriteError;
    } else {
      // Clears read-only, hidden and system so that the member can replace it.
      if (FileExists(destination)) platform::Files().SetAttributes(destination, platform::kAttrArchive);
      result = ExtractZipMember(archivePath, destination, listing.Attributes, kEscapeKey,
                                listing.LocalHeaderOffset);
    }
    if (result != kUnzipOk) ShowInstallerMessage(MemberMessage(result, listing), platform::kMbOk);
    if (result == kUnzipReadError || result == kUnzipBadData || result == kUnzipAborted) {
      stopped = true;
      break;
    }
    r = NextZipEntry(listing);
  }
  CloseZipListing(listing);
  if (stopped)
    ShowInstallerMessage("Unzipping aborted!", platform::kMbOk);
  else if (r == -2)
    ShowInstallerMessage("Error in Zip file structure!", platform::kMbOk);
  else if (r == -1)
    ShowInstallerMessage("Error reading Zipfile!", platform::kMbOk);
}

}  // namespace unzip
