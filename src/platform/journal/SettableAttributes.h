// The attributes the journal writes back with SetFileAttributes.
// Callers: TJournalBackups and the file steps.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace platform::journal {

// The FILE_ATTRIBUTE_* bits that SetFileAttributes takes: read-only,
// hidden, system, archive, temporary, offline, not content indexed. The
// others (directory, reparse point, compressed) are the file system's.
constexpr std::uint32_t kSettableAttributeBits = kAttrReadOnly | kAttrHidden |
                                                 kAttrSystem | kAttrArchive |
                                                 0x100 | 0x1000 | 0x2000;

// What GetFileAttributes gave, as SetFileAttributes takes it back:
// FILE_ATTRIBUTE_NORMAL stands for none of the bits.
inline std::uint32_t SettableAttributes(std::uint32_t attributes) {
  const std::uint32_t bits = attributes & kSettableAttributeBits;
  return bits != 0 ? bits : kAttrNormal;
}

}  // namespace platform::journal
