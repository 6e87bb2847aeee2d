// The attributes the journal writes back with SetFileAttributes.
// Callers: TJournalBackups and the file steps.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace platform::journal {

// FILE_ATTRIBUTE_* bits that the programs never set but a file may carry.
constexpr std::uint32_t kAttrTemporary = 0x100;
constexpr std::uint32_t kAttrOffline = 0x1000;
constexpr std::uint32_t kAttrNotContentIndexed = 0x2000;

// The bits that SetFileAttributes takes. The others (directory, reparse
// point, compressed) are the file system's.
constexpr std::uint32_t kSettableAttributeBits =
    kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive | kAttrTemporary |
    kAttrOffline | kAttrNotContentIndexed;

// What GetFileAttributes gave, as SetFileAttributes takes it back:
// FILE_ATTRIBUTE_NORMAL stands for none of the bits.
inline std::uint32_t SettableAttributes(std::uint32_t attributes) {
  const std::uint32_t bits = attributes & kSettableAttributeBits;
  return bits != 0 ? bits : kAttrNormal;
}

}  // namespace platform::journal
