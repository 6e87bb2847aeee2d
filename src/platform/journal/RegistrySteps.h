// The undo steps of the registry. Keys are reached by name from their root,
// since the handles a change went through may be closed by then.
// Callers: TJournalRegistry, which adds them to the record.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/journal/JournalRecord.h"
#include "platform/journal/KeyNames.h"

namespace platform::journal {

// A value as it was before a change: its type and bytes, or its absence.
struct TRegValue {
  bool exists = false;
  std::uint32_t type = kRegNone;
  std::string bytes;
};

// The topmost key that a CreateKey made: it goes with everything below it,
// deepest first, since RegDeleteKey refuses a key that has subkeys.
class TKeyMadeStep : public TUndoStep {
 public:
  TKeyMadeStep(Registry& registry, TKeyName key);
  void Undo(std::vector<std::string>* lines) override;

 private:
  Registry& registry_;
  TKeyName key_;
};

// A value set or deleted: the old one is written back, or the value goes
// when there was none.
class TValueStep : public TUndoStep {
 public:
  TValueStep(Registry& registry, TKeyName key, std::string name, TRegValue old);
  void Undo(std::vector<std::string>* lines) override;

 private:
  Registry& registry_;
  TKeyName key_;
  std::string name_;
  TRegValue old_;
};

}  // namespace platform::journal
