// ExtractZipMember (see Unzip.h): one member from its local header
// (APPNOTE 4.3.7) into one output file or folder, with the CRC check and the
// member's time and attributes.
#include <cstring>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "sysutil/InstallLog.h"
#include "unzip/BitReader.h"
#include "unzip/Decoders.h"
#include "unzip/DirOps.h"
#include "unzip/DosFileTime.h"
#include "unzip/PathToken.h"
#include "unzip/Progress.h"
#include "unzip/Unzip.h"
#include "unzip/UnzipState.h"
#include "winrules/LittleEndian.h"
#include "winrules/PathText.h"

namespace unzip {
namespace {

constexpr std::uint32_t kLocalHeaderSize = 30;
constexpr std::uint8_t kLocalSignature[4] = {'P', 'K', 3, 4};
constexpr std::uint8_t kDescriptorSignature[4] = {'P', 'K', 7, 8};
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint16_t kAttrDirectoryBit = 0x10;

using winrules::ReadLe16;
using winrules::ReadLe32;

// Owns the member's window and lends it the archive for the length of one
// extraction, so that every way out frees the one and lets go of the other.
struct TMemberScope {
  std::unique_ptr<std::uint8_t[]> Window =
      std::make_unique<std::uint8_t[]>(kWindowSize + kWindowSlack);
  explicit TMemberScope(platform::FileHandle archive) {
    UnzipState.Window = Window.get();
    UnzipState.ArchiveFile = archive;
  }
  ~TMemberScope() {
    UnzipState.Window = nullptr;
    UnzipState.ArchiveFile = platform::kInvalidFile;
  }
};

// Walks the current directory down the folders of outputPath, creating
// those missing; stops at the first that can be neither entered nor made.
// The current directory is left at the deepest folder reached.
void MakeFoldersFor(const std::string& outputPath,
                    const winrules::CodePage& codePage) {
  char buffer[kMaxDestinationPath + 1];
  std::memcpy(buffer, outputPath.c_str(), outputPath.size() + 1);
  const std::size_t lastSeparator = codePage.FindLastOf(outputPath, "\\");
  const char* lastComponent =
      lastSeparator != std::string::npos ? buffer + lastSeparator + 1 : buffer;
  char* component = NextPathToken(buffer, '\\', codePage);
  if (component != nullptr && component[0] != '\0' && component[1] == ':') {
    ChangeDir(std::string(1, component[0]) + ":\\");
    component = NextPathToken(nullptr, '\\', codePage);
  } else if (component != nullptr && component[0] == '\0' &&
             component < lastComponent) {
    // A path that starts with '\' starts at the root of the current drive.
    ChangeDir("\\");
    component = NextPathToken(nullptr, '\\', codePage);
  }
  while (component != nullptr && component < lastComponent) {
    if (ChangeDir(component) != 0) {
      MakeDir(component);
      if (ChangeDir(component) != 0) break;
    }
    component = NextPathToken(nullptr, '\\', codePage);
  }
}

platform::WinError CreateOutput(const std::string& path) {
  return platform::Files().Open(
      path, platform::kAccessWrite, platform::kShareNone,
      platform::Disposition::kCreateAlways, &UnzipState.OutputFile);
}

TUnzipResult RunDecoder(unsigned method) {
  switch (method) {
    case 0:
      return DecodeStored();
    case 1:
      return DecodeShrunk();
    case 2:
    case 3:
    case 4:
    case 5:
      return DecodeReduced(static_cast<int>(method));
    case 6:
      return DecodeImploded();
    case 8:
      return DecodeDeflated();
    default:
      return kUnzipUnsupported;
  }
}

// The CRC from the data descriptor behind the data (APPNOTE 4.3.9): its
// first 8 bytes are the signature "PK" 7 8 and the CRC, or, since the
// signature is optional, the CRC and the compressed size. The central
// directory's CRC tells the two apart. Empty when the archive ends before.
std::optional<std::uint32_t> ReadDescriptorCrc(std::uint64_t dataStart,
                                               std::uint32_t centralCrc) {
  TUnzipState& s = UnzipState;
  std::uint8_t d[8];
  if (s.CompressedSize == kUnknownSizeMark) {
    // Only the stream's own end shows where the data ends: read on from
    // there through the bit reader.
    SkipBits(s.BitCount & 7u);
    for (unsigned i = 0; i < 8; i += 2) {
      const std::uint32_t half = ReadBits(16);
      d[i] = static_cast<std::uint8_t>(half);
      d[i + 1] = static_cast<std::uint8_t>(half >> 8);
    }
  } else {
    // The data's end is known: read there from the archive itself. The
    // decoder may have stopped short of it, and the input stops 2 bytes
    // past it, inside a descriptor that straddles an input block.
    std::uint64_t position = 0;
    std::uint32_t done = 0;
    const std::uint64_t dataEnd =
        dataStart + static_cast<std::uint32_t>(s.CompressedSize);
    if (NoteError(platform::Files().Seek(
            s.ArchiveFile, static_cast<std::int64_t>(dataEnd),
            platform::SeekOrigin::kBegin, &position)) !=
            platform::kErrSuccess ||
        NoteError(platform::Files().Read(s.ArchiveFile, d, sizeof d, &done)) !=
            platform::kErrSuccess ||
        done != sizeof d)
      return std::nullopt;
  }
  const std::uint32_t first = ReadLe32(d);
  if (first == centralCrc || std::memcmp(d, kDescriptorSignature, 4) != 0)
    return first;
  return ReadLe32(d + 4);
}

}  // namespace

TUnzipResult ExtractZipMember(const std::string& archivePath,
                              const std::string& destinationPath,
                              std::uint16_t attributes, std::uint16_t abortKey,
                              std::int32_t localHeaderOffset,
                              const TCentralEntry& central) {
  const platform::FileHandle archive = OpenZipArchive(archivePath);
  const TUnzipResult result =
      ExtractZipMember(archive, destinationPath, attributes, abortKey,
                       localHeaderOffset, central);
  if (archive != platform::kInvalidFile) platform::Files().Close(archive);
  return result;
}

platform::FileHandle OpenZipArchive(const std::string& archivePath) {
  platform::FileHandle archive = platform::kInvalidFile;
  if (NoteError(platform::Files().Open(
          archivePath, platform::kAccessRead, platform::kShareRead,
          platform::Disposition::kOpenExisting, &archive)) !=
      platform::kErrSuccess)
    return platform::kInvalidFile;
  return archive;
}

TUnzipResult ExtractZipMember(platform::FileHandle archive,
                              const std::string& destinationPath,
                              std::uint16_t attributes, std::uint16_t abortKey,
                              std::int32_t localHeaderOffset,
                              const TCentralEntry& central) {
  TUnzipState& s = UnzipState;
  s.AbortFlag = false;
  if (archive == platform::kInvalidFile) return kUnzipReadError;
  TMemberScope scope(archive);
  s.ReadAheadPosition = 0;
  s.ReadAheadEnd = 0;
  s.InputPosition = 0;
  s.InputEnd = -1;
  EmptyBitReader();

  std::uint64_t position = 0;
  std::uint32_t done = 0;
  if (localHeaderOffset < 0 ||
      NoteError(platform::Files().Seek(s.ArchiveFile, localHeaderOffset,
                                       platform::SeekOrigin::kBegin,
                                       &position)) != platform::kErrSuccess ||
      NoteError(platform::Files().Read(s.ArchiveFile, s.InputBuffer,
                                       kLocalHeaderSize, &done)) !=
          platform::kErrSuccess ||
      done != kLocalHeaderSize ||
      std::memcmp(s.InputBuffer, kLocalSignature, 4) != 0)
    return kUnzipBadData;

  const std::uint8_t* h = s.InputBuffer;
  const std::uint16_t flags = ReadLe16(h + 6);
  const std::uint16_t method = ReadLe16(h + 8);
  const std::uint32_t dosDateTime =
      std::uint32_t{ReadLe16(h + 10)} | std::uint32_t{ReadLe16(h + 12)} << 16;
  std::uint32_t expectedCrc = ReadLe32(h + 14);
  s.CompressedSize = static_cast<std::int32_t>(ReadLe32(h + 18));
  s.UncompressedSize = static_cast<std::int32_t>(ReadLe32(h + 22));
  const std::uint64_t dataStart =
      static_cast<std::uint64_t>(localHeaderOffset) + kLocalHeaderSize +
      ReadLe16(h + 26) + ReadLe16(h + 28);
  if ((flags & kFlagDataDescriptor) != 0 && s.CompressedSize == 0) {
    // CRC and sizes follow the data. A Deflate stream ends by itself; the
    // other methods need their sizes, which the central directory holds.
    if (method == kMethodDeflated) {
      s.CompressedSize = kUnknownSizeMark;
      s.UncompressedSize = kUnknownSizeMark;
    } else {
      s.CompressedSize = central.CompressedSize;
      s.UncompressedSize = central.UncompressedSize;
    }
    expectedCrc = 0;
  }
  s.MemberFlags = flags;
  if (!IsSupportedMethod(method)) return kUnzipUnsupported;
  if ((flags & kFlagEncrypted) != 0) return kUnzipEncrypted;

  s.BytesRead = 0;
  if (NoteError(platform::Files().Seek(
          s.ArchiveFile, static_cast<std::int64_t>(dataStart),
          platform::SeekOrigin::kBegin, &position)) != platform::kErrSuccess)
    return kUnzipBadData;

  const winrules::CodePage& codePage = platform::Sys().AnsiCodePage();
  std::string outputPath = destinationPath;
  if ((attributes & kAttrDirectoryBit) != 0)
    outputPath = winrules::IncludeTrailingSlash(outputPath, codePage);
  const bool isFolder = codePage.EndsWith(outputPath, '\\');
  // Paths are handled in 260-character buffers; a longer one is refused
  // before anything is written.
  if (outputPath.size() > kMaxDestinationPath) return kUnzipWriteError;

  // A path ending in '\' can't be created as a file; Windows refuses it.
  platform::WinError error =
      isFolder ? platform::kErrPathNotFound : CreateOutput(outputPath);
  if (error == platform::kErrPathNotFound || isFolder) {
    MakeFoldersFor(outputPath, codePage);
    if (isFolder) return kUnzipOk;
    error = CreateOutput(outputPath);
  }
  // A missing folder is no failure yet: the walk above makes it. A folder
  // the walk could not make has noted its own error first.
  if (NoteError(error) != platform::kErrSuccess) {
    s.OutputFile = platform::kInvalidFile;
    return kUnzipWriteError;
  }

  s.InputExhausted = false;
  s.AbortKey = abortKey;
  PumpMessages();
  s.LastPercentage = 0;
  s.Crc = 0xFFFFFFFFu;
  TUnzipResult result = RunDecoder(method);
  if (result == kUnzipOk && (flags & kFlagDataDescriptor) != 0) {
    const std::optional<std::uint32_t> described =
        ReadDescriptorCrc(dataStart, central.Crc32);
    if (described.has_value())
      expectedCrc = *described;
    else
      result = kUnzipCrcError;  // no descriptor to check against
  }
  s.Crc = ~s.Crc;

  SetFileTimeFromDos(s.OutputFile, dosDateTime);
  platform::Files().Close(s.OutputFile);
  s.OutputFile = platform::kInvalidFile;

  if (result == kUnzipOk && s.Crc != expectedCrc) result = kUnzipCrcError;
  if (result != kUnzipOk) {
    platform::Files().RemoveFile(destinationPath);
    return result;
  }
  // Not a failure of the member's (nothing shows it), but the log has it.
  sysutil::LogIfError(
      "could not set the attributes of " + destinationPath,
      platform::Files().SetAttributes(destinationPath, attributes & 0xFFu));
  return kUnzipOk;
}

}  // namespace unzip
