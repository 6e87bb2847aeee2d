// OpenZipListing, NextZipEntry and CloseZipListing (see ZipRead.h).
#include "unzip/ZipRead.h"

#include <cstring>
#include <memory>

#include "unzip/UnzipState.h"
#include "winrules/LittleEndian.h"

namespace unzip {
namespace {

constexpr std::uint32_t kSearchChunk = 4096;
constexpr std::uint32_t kEndRecordSize =
    22;  // APPNOTE 4.3.16, without the comment
constexpr std::uint32_t kCentralHeaderSize = 46;  // APPNOTE 4.3.12, fixed part
constexpr std::uint8_t kEndSignature[4] = {'P', 'K', 5, 6};
constexpr std::uint8_t kCentralSignature[4] = {'P', 'K', 1, 2};

using winrules::ReadLe16;
using winrules::ReadLe32;

void CloseArchive(platform::FileHandle& file) {
  if (file != platform::kInvalidFile) platform::Files().Close(file);
  file = platform::kInvalidFile;
}

bool SeekTo(platform::FileHandle file, std::uint64_t offset) {
  std::uint64_t position = 0;
  return NoteError(platform::Files().Seek(
             file, static_cast<std::int64_t>(offset),
             platform::SeekOrigin::kBegin, &position)) == platform::kErrSuccess;
}

// Finds the end record nearest the end of the file that has 22 bytes behind
// it, walking back in overlapping chunks to the first byte. True with its
// offset and contents; false when the file has none or can't be read.
bool FindEndRecord(platform::FileHandle file, std::uint64_t size,
                   std::uint64_t& offset, std::uint8_t record[kEndRecordSize]) {
  const std::uint32_t chunk =
      size > kSearchChunk ? kSearchChunk : static_cast<std::uint32_t>(size);
  std::int64_t p = static_cast<std::int64_t>(size) - chunk;
  auto buffer = std::make_unique<std::uint8_t[]>(chunk);
  for (;;) {
    std::uint32_t done = 0;
    if (!SeekTo(file, static_cast<std::uint64_t>(p)) ||
        NoteError(platform::Files().Read(file, buffer.get(), chunk, &done)) !=
            platform::kErrSuccess ||
        done != chunk)
      return false;
    const bool startReached = p == 0;
    if (chunk >= kEndRecordSize) {
      // The first byte is tested alone before the whole signature is
      // compared: most positions fail there, without a call.
      for (std::int64_t i = chunk - kEndRecordSize; i >= 0; --i) {
        if (buffer[i] == kEndSignature[0] &&
            std::memcmp(buffer.get() + i, kEndSignature, 4) == 0) {
          offset = static_cast<std::uint64_t>(p + i);
          std::memcpy(record, buffer.get() + i, kEndRecordSize);
          return true;
        }
      }
    }
    if (startReached) return false;
    // Consecutive chunks overlap by 22 bytes, so a record across a chunk
    // boundary is still seen whole.
    p -= chunk - kEndRecordSize;
    if (p < 0) p = 0;
  }
}

// Window mode: moves the unread bytes to the front and fills the rest.
bool SlideWindow(TZipListing& listing) {
  const std::uint32_t keep = listing.DirValid - listing.DirPosition;
  std::memmove(listing.DirBuffer, listing.DirBuffer + listing.DirPosition,
               keep);
  std::uint32_t done = 0;
  if (NoteError(platform::Files().Read(
          listing.Archive, listing.DirBuffer + keep, listing.DirPosition,
          &done)) != platform::kErrSuccess)
    return false;
  listing.DirValid = keep + done;
  listing.DirPosition = 0;
  return true;
}

std::uint32_t HeaderLength(const std::uint8_t* header) {
  return kCentralHeaderSize + ReadLe16(header + 28) + ReadLe16(header + 30) +
         ReadLe16(header + 32);
}

bool HeaderFits(const TZipListing& listing) {
  const std::uint32_t left = listing.DirValid - listing.DirPosition;
  return left >= kCentralHeaderSize &&
         HeaderLength(listing.DirBuffer + listing.DirPosition) <= left;
}

// Reads the central header at DirPosition into the member fields:
// kZipEntry, or kZipNoEntry when the directory ends there (end signature,
// damage, or a short tail).
TZipListResult ReadEntry(TZipListing& listing) {
  if (listing.DirBufferSize == kDirWindowSize && !HeaderFits(listing) &&
      !SlideWindow(listing))
    return kZipNoEntry;
  const std::uint32_t left = listing.DirValid - listing.DirPosition;
  const std::uint8_t* h = listing.DirBuffer + listing.DirPosition;
  if (left >= 4 && std::memcmp(h, kEndSignature, 4) == 0) return kZipNoEntry;
  if (!HeaderFits(listing) || std::memcmp(h, kCentralSignature, 4) != 0)
    return kZipNoEntry;

  listing.Flags = ReadLe16(h + 8);
  listing.Method = ReadLe16(h + 10);
  listing.DosDateTime =
      std::uint32_t{ReadLe16(h + 12)} | std::uint32_t{ReadLe16(h + 14)} << 16;
  listing.Crc32 = ReadLe32(h + 16);
  listing.CompressedSize = static_cast<std::int32_t>(ReadLe32(h + 20));
  listing.UncompressedSize = static_cast<std::int32_t>(ReadLe32(h + 24));
  listing.Attributes = h[5] == 0 ? h[38] : 0;  // host 0: MS-DOS / FAT
  listing.LocalHeaderOffset = static_cast<std::int32_t>(ReadLe32(h + 42));
  std::uint32_t nameLength = ReadLe16(h + 28);
  if (nameLength > kMaxZipName) nameLength = kMaxZipName;
  for (std::uint32_t i = 0; i < nameLength; ++i) {
    const char c = static_cast<char>(h[kCentralHeaderSize + i]);
    listing.FileName[i] = c == '/' ? '\\' : c;
  }
  listing.FileName[nameLength] = '\0';
  listing.DirPosition =
      static_cast<std::uint16_t>(listing.DirPosition + HeaderLength(h));
  return kZipEntry;
}

}  // namespace

void CloseZipListing(TZipListing& listing) {
  delete[] listing.DirBuffer;
  listing.DirBuffer = nullptr;
  listing.DirValid = 0;
  listing.DirPosition = 0;
  CloseArchive(listing.Archive);
}

TZipListResult OpenZipListing(const std::string& archivePath,
                              TZipListing& listing,
                              std::uint16_t& totalEntries) {
  CloseZipListing(listing);
  platform::FileHandle file = platform::kInvalidFile;
  if (NoteError(platform::Files().Open(
          archivePath, platform::kAccessRead, platform::kShareRead,
          platform::Disposition::kOpenExisting, &file)) !=
      platform::kErrSuccess)
    return kZipUnreadable;
  std::uint64_t size = 0;
  std::uint64_t endOffset = 0;
  std::uint8_t record[kEndRecordSize];
  if (NoteError(platform::Files().GetSize(file, &size)) !=
          platform::kErrSuccess ||
      size == 0 || !FindEndRecord(file, size, endOffset, record)) {
    CloseArchive(file);
    return kZipUnreadable;
  }
  totalEntries = ReadLe16(record + 10);
  const std::uint64_t dirOffset = ReadLe32(record + 16);
  // The record needs room for at least one central header before it.
  // A directory said to start more than 4 bytes behind the record would
  // have a negative length.
  if (endOffset < kCentralHeaderSize || dirOffset > endOffset + 4) {
    CloseArchive(file);
    return kZipBadStructure;
  }
  const std::uint32_t dirLength =
      static_cast<std::uint32_t>(endOffset - dirOffset + 4);
  const bool windowMode = dirLength >= kDirWindowSize;
  const std::uint32_t bufferSize = windowMode ? kDirWindowSize : dirLength;
  listing.DirBuffer = new std::uint8_t[bufferSize > 0 ? bufferSize : 1];
  listing.DirBufferSize = static_cast<std::uint16_t>(bufferSize);
  std::uint32_t done = 0;
  if (!SeekTo(file, dirOffset) ||
      NoteError(platform::Files().Read(file, listing.DirBuffer, bufferSize,
                                       &done)) != platform::kErrSuccess) {
    CloseArchive(file);
    CloseZipListing(listing);
    return kZipUnreadable;
  }
  listing.DirValid = done;  // a short read is no error
  listing.DirPosition = 0;
  if (windowMode)
    listing.Archive = file;
  else
    CloseArchive(file);
  const TZipListResult result = ReadEntry(listing);
  if (result != kZipEntry) CloseZipListing(listing);
  return result;
}

TZipListResult NextZipEntry(TZipListing& listing) {
  if (listing.DirBuffer == nullptr) return kZipBadStructure;
  const TZipListResult result = ReadEntry(listing);
  if (result != kZipEntry) CloseZipListing(listing);
  return result;
}

}  // namespace unzip
