// The journaling platform (see JournalPlatform.h).
#include "platform/journal/JournalPlatform.h"

namespace platform {

// Joins the file, registry and shell services to one record, so that their steps are undone in a
// single order. Commit and Undo empty that record first, then StartAfresh clears the marks that
// would let changes pass without a step.
TJournalPlatform::TJournalPlatform(Platform& inner)
    : inner_(inner),
      backups_(inner.Files(), inner.Sys()),
      fileJournal_(inner.Files(), inner.Sys(), record_, backups_),
      files_(inner.Files(), inner.Sys(), record_, backups_, fileJournal_),
      registry_(inner.Reg(), inner.Sys(), record_),
      shell_(inner.Shl(), fileJournal_) {}

void TJournalPlatform::Commit(std::vector<std::string>* notes) {
  record_.KeepAll(notes);
  StartAfresh();
}

void TJournalPlatform::Undo(std::vector<std::string>* undone) {
  record_.UndoAll(undone);
  StartAfresh();
}

void TJournalPlatform::StartAfresh() {
  fileJournal_.UncoverAll();
  registry_.ForgetKept();
}

}  // namespace platform
