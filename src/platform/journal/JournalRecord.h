// The journal's record: one undo step for each change that the journal let
// through, in the order of the changes. Undo runs the steps newest first, so
// that each step meets the machine as its change left it; Commit lets them
// go. Callers: TJournalPlatform, which owns the record, and the journal's
// services, which add the steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform::journal {

// How one change is undone.
class TUndoStep {
 public:
  virtual ~TUndoStep() = default;
  // Reverses the change, appending one line per action for the
  // installation log, a failed action with its error code.
  virtual void Undo(std::vector<std::string>* lines) = 0;
  // The change stays: frees what its undo would have needed (a backup
  // file), appending a line for what could not be freed.
  virtual void Keep(std::vector<std::string>* notes) { (void)notes; }
};

class TJournalRecord {
 public:
  void Add(std::unique_ptr<TUndoStep> step);
  // Each of these empties the record; lines and notes may be null.
  void UndoAll(std::vector<std::string>* lines);
  void KeepAll(std::vector<std::string>* notes);

 private:
  std::vector<std::unique_ptr<TUndoStep>> steps_;
};

// A log line for an action on a subject: "removed file C:\a.exe", or on
// failure "could not remove file C:\a.exe: error 32".
std::string StepLine(const char* done, const char* toDo,
                     const std::string& subject, WinError error);

}  // namespace platform::journal
