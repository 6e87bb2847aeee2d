// What the journal's tests share: a fresh simulated machine with the
// journal over it, one of the two installed as the process-wide platform;
// the machine's whole state; and short calls through the installed platform
// for the tests' operation sequences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/journal/JournalPlatform.h"
#include "platform/sim/SimMachine.h"

namespace journal_test {

// A fresh machine (drive C:, the standard folders) and the journal over it;
// the journal, or with journaled false the bare machine, is installed for
// the bench's lifetime.
class TBench {
 public:
  explicit TBench(bool journaled = true);
  ~TBench();
  TBench(const TBench&) = delete;
  TBench& operator=(const TBench&) = delete;

  // What Undo reported.
  std::vector<std::string> Undo();

  sim::SimMachine machine;
  platform::TJournalPlatform journal{machine};
};

// MachineState with each folder's attributes besides, which it leaves out:
// equal lists mean machines that an installation cannot tell apart.
std::vector<std::string> FullState(sim::SimMachine& machine);

// gtest's message for two states that should be equal.
std::string Differences(const std::vector<std::string>& got,
                        const std::vector<std::string>& expected);

// --- Calls through the installed platform -------------------------------------
// Opens with the access and disposition, writes the content, closes.
platform::WinError WriteFile(
    const std::string& path, const std::string& content,
    platform::Disposition disposition = platform::Disposition::kCreateAlways,
    std::uint32_t access = platform::kAccessWrite);
// CreateKey, then a REG_SZ with its NUL or a REG_DWORD, then CloseKey.
platform::WinError SetString(platform::RegKey root, const std::string& key,
                             const std::string& name, const std::string& text);
platform::WinError SetDword(platform::RegKey root, const std::string& key,
                            const std::string& name, std::uint32_t value);
// OpenKey for writing, DeleteValue, CloseKey.
platform::WinError RemoveValue(platform::RegKey root, const std::string& key,
                               const std::string& name);
// A shortcut to the target saved at the path, between OLE's start and end.
std::int32_t SaveLink(const std::string& path, const std::string& target);

}  // namespace journal_test
