// WritePackage (PackageWriter.h).
#include "pkgtool/PackageWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

#include "pak/MemberPath.h"
#include "pak/PakDirectory.h"
#include "pak/PakFileStream.h"
#include "pak/PakGlobals.h"
#include "pak/PakHeader.h"
#include "pkgtool/ToolError.h"
#include "platform/Platform.h"

namespace pkgtool {
namespace {

constexpr std::size_t kMaxNameLength = pak::kNameSize - 1;
// Offsets and sizes are unsigned 32-bit: the whole file stays below 4 GiB.
constexpr std::uint64_t kMaxPackageSize = 0xFFFFFFFFull;

// Checks the limits and returns the offset where the directory will start.
std::uint32_t CheckLimits(const std::vector<PackageMember>& members) {
  if (members.size() > pak::kMaxItems)
    throw ToolError("Too many members: " + std::to_string(members.size()) +
                    " (a package holds at most 65535).");
  std::uint64_t total = pak::kHeaderSize +
                        std::uint64_t{pak::kDirectoryItemSize} * members.size();
  for (const PackageMember& member : members) {
    if (member.name.empty() || member.name.size() > kMaxNameLength)
      throw ToolError("Member name \"" + member.name +
                      "\" must have 1 to 255 characters.");
    // The setup program skips such members; a package must not hold them.
    if (!pak::IsSafeMemberPath(pak::MemberRelativePath(
            member.name, platform::Sys().AnsiCodePage())))
      throw ToolError("Member name \"" + member.name +
                      "\" would leave the install folder.");
    if (member.size > kMaxPackageSize - total)
      throw ToolError("The package would reach 4 GiB (at \"" + member.name +
                      "\"); packages must stay smaller.");
    total += member.size;
  }
  return static_cast<std::uint32_t>(
      total - std::uint64_t{pak::kDirectoryItemSize} * members.size());
}

void WriteTo(pak::TStream& out, const std::vector<PackageMember>& members,
             std::uint32_t directoryOffset) {
  pak::TvokPakHeader header;
  header.SetDirectoryOffset(directoryOffset);
  header.SetItemCount(static_cast<std::uint32_t>(members.size()));
  RaiseFailure(header.WriteTo(out));

  pak::TvokPakDirectory directory;
  std::uint32_t offset = pak::kHeaderSize;
  for (const PackageMember& member : members) {
    pak::TFileStream source;
    RaiseFailure(source.Open(member.source,
                             platform::Disposition::kOpenExisting,
                             platform::kAccessRead));
    std::uint64_t size = 0;
    RaiseFailure(source.Size(&size));
    if (size != member.size)
      throw ToolError("\"" + member.source + "\" changed while packing.");
    RaiseFailure(out.CopyFrom(source, static_cast<std::uint32_t>(member.size)));

    auto item = std::make_unique<pak::TvokPakDirectoryItem>();
    item->SetOffset(offset);
    item->SetSize(static_cast<std::uint32_t>(member.size));
    // CheckLimits has refused longer names and more members already.
    if (!item->SetName(member.name) || !directory.Add(std::move(item)))
      throw ToolError("\"" + member.name + "\" does not fit the directory.");
    offset += static_cast<std::uint32_t>(member.size);
  }
  RaiseFailure(directory.WriteTo(out));
}

}  // namespace

void WritePackage(const std::string& output,
                  const std::vector<PackageMember>& members) {
  const std::uint32_t directoryOffset = CheckLimits(members);
  const std::string temporary = output + ".tmp";
  try {
    pak::TFileStream out;
    RaiseFailure(out.Open(temporary, platform::Disposition::kCreateAlways));
    WriteTo(out, members, directoryOffset);
  } catch (const std::exception& error) {
    platform::Files().RemoveFile(temporary);
    throw ToolError(error.what());
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, output, renameError);
  if (renameError) {
    platform::Files().RemoveFile(temporary);
    throw ToolError("Cannot rename \"" + temporary + "\" to \"" + output +
                    "\": " + renameError.message());
  }
}

}  // namespace pkgtool
