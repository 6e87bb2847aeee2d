// The package tool's commands (Commands.h).
#include "pkgtool/Commands.h"

#include <algorithm>
#include <cstdint>

#include "pak/ExtractPackage.h"
#include "pak/PakDirectory.h"
#include "pak/PakFileStream.h"
#include "pak/PakHeader.h"
#include "pak/PakStructure.h"
#include "pkgtool/HostNames.h"
#include "pkgtool/PackageMembers.h"
#include "pkgtool/PackageWriter.h"
#include "pkgtool/ToolError.h"
#include "sysutil/Folders.h"

namespace pkgtool {
namespace {

unsigned ParseCodePage(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 5 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || !IsKnownCodePage(static_cast<unsigned>(std::stoul(text))))
    throw ToolError("Unknown code page \"" + text + "\".");
  return static_cast<unsigned>(std::stoul(text));
}

// Refuses a file that no package's header and directory describe: shorter
// than a header, a directory that does not lie within it, a member whose
// bytes do not, or a header of no member ahead of more bytes. The setup
// program's reader is lenient with such files; a listing of one would
// show nothing, or nonsense.
void CheckDescribesFile(const std::string& package, pak::TStream& stream) {
  std::uint64_t size = 0;
  RaiseFailure(stream.Size(&size));
  const std::string notPackage = "\"" + package + "\" is not a package: ";
  if (size < pak::kHeaderSize)
    throw ToolError(notPackage + "it is shorter than a package header.");
  pak::TvokPakHeader header;
  RaiseFailure(stream.Seek(0, platform::SeekOrigin::kBegin));
  RaiseFailure(header.ReadFrom(stream));
  const std::uint64_t count = header.GetItemCount();
  const std::uint64_t offset = header.GetDirectoryOffset();
  if (count == 0 && size != pak::kHeaderSize)
    throw ToolError(notPackage + "its header lists no member, but " +
                    std::to_string(size - pak::kHeaderSize) +
                    " bytes follow it.");
  if (count > pak::kMaxItems || offset < pak::kHeaderSize ||
      offset + count * pak::kDirectoryItemSize > size)
    throw ToolError(notPackage + "its directory of " + std::to_string(count) +
                    " entries at offset " + std::to_string(offset) +
                    " does not fit in its " + std::to_string(size) + " bytes.");
}

}  // namespace

int CreateCommand(const std::vector<std::string>& arguments,
                  const std::string& codePageText, std::ostream& out) {
  const unsigned codePage =
      codePageText.empty() ? kDefaultCodePage : ParseCodePage(codePageText);
  const std::string& output = arguments.at(0);
  std::vector<PackageMember> members;
  if (arguments.size() == 3 && arguments[1] == "--from") {
    members = MembersFromTree(arguments[2], codePage);
  } else {
    members = MembersFromFiles(
        std::vector<std::string>(arguments.begin() + 1, arguments.end()),
        codePage);
  }
  WritePackage(output, members);
  std::uint64_t bytes = 0;
  for (const PackageMember& member : members) bytes += member.size;
  out << output << ": " << members.size() << " members, " << bytes
      << " bytes\n";
  return 0;
}

int ListCommand(const std::string& package, std::ostream& out) {
  // Read-only: listing never writes the package back.
  pak::TFileStream stream;
  RaiseFailure(stream.Open(package, platform::Disposition::kOpenExisting,
                           platform::kAccessRead));
  CheckDescribesFile(package, stream);
  pak::TvokPakHeader header;
  pak::TvokPakDirectory directory;
  RaiseFailure(pak::LoadPackageStructure(stream, header, directory));
  std::uint64_t size = 0;
  RaiseFailure(stream.Size(&size));
  for (std::uint32_t i = 0; i < directory.Count(); ++i) {
    const pak::TvokPakDirectoryItem& item = directory.Items(i);
    if (std::uint64_t{item.GetOffset()} + item.GetSize() > size)
      throw ToolError("\"" + package + "\" is not a package: member " +
                      std::to_string(i) + " reaches past its end.");
  }
  for (std::uint32_t i = 0; i < directory.Count(); ++i) {
    const pak::TvokPakDirectoryItem& item = directory.Items(i);
    out << i << '\t' << item.GetOffset() << '\t' << item.GetSize() << '\t'
        << item.GetName() << '\n';
  }
  return 0;
}

int ExtractCommand(const std::string& package, const std::string& folder,
                   std::ostream& out) {
  // The package class would create a missing package; the tool refuses.
  if (!sysutil::FileExists(package))
    throw ToolError("No package \"" + package + "\".");
  // Folders are created only from '\'-separated paths; the posix backend
  // reads '\' as '/'.
  std::string target = folder;
  std::replace(target.begin(), target.end(), '/', '\\');
  pak::TSilentProgress progress;
  bool complete = false;
  RaiseFailure(pak::ExtractPackage(package, target, progress, &complete));
  out << package << ": extracted into " << folder << "\n";
  return 0;
}

}  // namespace pkgtool
