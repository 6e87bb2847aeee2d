// Shared declarations of the package archive ("setup.pkg"): the sizes of its
// fixed records and the limits of the format.
//
// Callers: the header, directory and package classes in src/pak and the
// package tool (tools/pkgtool).
#pragma once

#include <cstdint>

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

}  // namespace pak
