// Making the installer's bytes (InstallerBuild.h).
#include "InstallerBuild.h"

#include <algorithm>

#include "FileBytes.h"
#include "ZipFolderWriter.h"
#include "pkgtool/PackageWriter.h"
#include "winrules/PathText.h"

namespace sfxbuild {
namespace {

// Every archive member carries 1 January 1980, 00:00:00, the first time a
// DOS date can hold, instead of its file's time: times differ between
// checkouts and machines, and the setup program never reads them.
constexpr std::uint32_t kFixedDosDateTime = (1u << 5 | 1u) << 16;

}  // namespace

TBuiltInstaller BuildInstaller(const TInstallerFolder& folder,
                               const sfxpack::TBytes& stub,
                               const std::string& workFolder,
                               sfxpack::TDeflater deflater) {
  TBuiltInstaller built;
  const std::string packagePath = workFolder + "/" + PackageFileName();
  pkgtool::WritePackage(packagePath, folder.members);

  built.payload = folder.payload;
  built.payload.push_back({PackageFileName(),
                           folder.display + "/" + PackageFileName(),
                           sfxpack::ReadWholeFile(packagePath)});
  std::sort(built.payload.begin(), built.payload.end(),
            [](const TPayloadFile& a, const TPayloadFile& b) {
              return winrules::UpperAscii(a.name) <
                     winrules::UpperAscii(b.name);
            });

  std::vector<sfxpack::TZipInput> inputs;
  for (const TPayloadFile& file : built.payload)
    inputs.push_back({file.name, file.bytes, kFixedDosDateTime});
  sfxpack::TPackRequest request;
  request.stub = stub;
  request.archive = sfxpack::WriteZipArchive(inputs, deflater);
  built.deflater = deflater;
  built.stubSize = stub.size();
  built.archiveSize = request.archive.size();
  built.packed = sfxpack::PackStub(request);
  return built;
}

}  // namespace sfxbuild
