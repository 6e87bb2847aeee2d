// The summary of a written installer (Summary.h).
#include "Summary.h"

#include <iomanip>

namespace sfxbuild {

void PrintSummary(std::ostream& out, const std::string& installer,
                  const TInstallerFolder& folder,
                  const std::vector<TMemberPlacement>& placements,
                  const TBuiltInstaller& built, std::size_t signatureBytes,
                  const TReadBack& readBack) {
  std::uint64_t memberBytes = 0;
  for (const auto& placement : placements) memberBytes += placement.size;
  out << "package " << folder.packageDisplay << ": " << placements.size()
      << " members, " << memberBytes << " bytes\n";
  for (const auto& placement : placements) {
    out << "  " << std::left << std::setw(32) << placement.member << std::right
        << std::setw(10) << placement.size << "  "
        << (placement.target.empty() ? "not placed" : placement.target) << '\n';
  }
  std::uint64_t payloadBytes = 0;
  for (const auto& file : built.payload) payloadBytes += file.bytes.size();
  out << "archive: " << built.payload.size() << " files, " << payloadBytes
      << " bytes, deflated to " << built.archiveSize << " bytes ("
      << sfxpack::DeflaterName(built.deflater) << ")\n";
  for (const auto& file : built.payload) {
    out << "  " << std::left << std::setw(32) << file.name << std::right
        << std::setw(10) << file.bytes.size() << '\n';
  }
  out << "installer " << installer << ": "
      << built.packed.image.size() + signatureBytes << " bytes = stub "
      << built.stubSize << " + archive " << built.archiveSize;
  if (signatureBytes > 0) out << " + signature " << signatureBytes;
  out << " (archive position " << sfxpack::ArchivePositionText(built.stubSize)
      << ")\n";
  out << "read back through the stub's engine and the package reader: "
      << readBack.files << " files, " << readBack.members
      << " members, all as packed\n";
}

}  // namespace sfxbuild
