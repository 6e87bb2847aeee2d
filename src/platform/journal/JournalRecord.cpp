// The journal's record (see JournalRecord.h).
#include "platform/journal/JournalRecord.h"

#include <utility>

namespace platform::journal {

// Keeps the undo steps in the order they are added and settles them all at once, by running them
// backwards or letting them go. Either way the list ends empty, so no step is used twice.
void TJournalRecord::Add(std::unique_ptr<TUndoStep> step) {
  steps_.push_back(std::move(step));
}

void TJournalRecord::UndoAll(std::vector<std::string>* lines) {
  // The steps always get a real vector, so none of them has to check for null; the caller's lines
  // are appended to, not replaced.
  std::vector<std::string> undone;
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step)
    (*step)->Undo(&undone);
  steps_.clear();
  if (lines != nullptr)
    lines->insert(lines->end(), undone.begin(), undone.end());
}

void TJournalRecord::KeepAll(std::vector<std::string>* notes) {
  std::vector<std::string> kept;
  for (const auto& step : steps_) step->Keep(&kept);
  steps_.clear();
  if (notes != nullptr) notes->insert(notes->end(), kept.begin(), kept.end());
}

std::string StepLine(const char* done, const char* toDo,
                     const std::string& subject, WinError error) {
  if (error == kErrSuccess) return std::string(done) + " " + subject;
  return std::string("could not ") + toDo + " " + subject + ": error " +
         std::to_string(error);
}

}  // namespace platform::journal
