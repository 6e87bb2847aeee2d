// Shared declarations of the package archive ("setup.pkg"): the sizes of its
// fixed records, the limits of the format, and the stream errors that its
// classes raise.
//
// Callers: the header, directory and package classes in src/pak, the package
// tool (tools/pkgtool) and the setup program, which catches EFOpenError when
// the package can't be opened.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "sysutil/MessageError.h"

namespace pak {

// Header: Reserved1 (2), Reserved2 (2), DirectoryOffset (4), ItemCount (4),
// ReservedArea (50), Filler (24).
constexpr std::uint32_t kHeaderSize = 86;
constexpr std::uint32_t kReservedAreaSize = 50;
constexpr std::uint32_t kFillerSize = 24;
constexpr std::uint8_t kFillerByte = 0x58;  // 'X'

// Directory entry: Name (256), Reserved (2), Offset (4), Size (4).
constexpr std::uint32_t kNameSize = 256;
constexpr std::uint32_t kDirectoryItemSize = 266;

// The directory is walked with a 16-bit counter, so a package holds at most
// this many members.
constexpr std::uint32_t kMaxItems = 0xFFFF;

// Members are copied through one buffer of at most this many bytes (60 KiB),
// so a member of any size never sits in memory as a whole.
constexpr std::uint32_t kCopyBufferSize = 61440;

// Every stream failure of the package classes.
class EStreamError : public sysutil::TMessageError {
 public:
  using sysutil::TMessageError::TMessageError;
};

// A file could be neither opened nor created; carries the Windows error code.
class EFOpenError : public EStreamError {
 public:
  EFOpenError(const std::string& fileName, platform::WinError code);
  platform::WinError Code() const { return code_; }

 private:
  platform::WinError code_;
};

// A read that had to deliver a whole block ended early.
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A write that had to store a whole block stored less (disk full, ...).
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

}  // namespace pak
