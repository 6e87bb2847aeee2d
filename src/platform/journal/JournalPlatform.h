// A platform that can undo what an unattended installation did: it wraps
// another platform, forwards every call to it, and records how to undo each
// change that succeeded, so that an installation that fails or is
// cancelled can leave the machine as it found it. The installation itself
// runs unchanged on top of it.
//
// What is undone, and how:
//  - a file created (by Open, CopyFileTo or SaveShellLink): deleted, its
//    read-only bit cleared first;
//  - a file replaced or written (CopyFileTo onto it, Open for writing or
//    appending or with a truncating disposition, SaveShellLink): copied
//    aside first, once per record; the copy comes back with its attributes;
//  - a file deleted: moved aside instead (DeleteFile's refusals kept), and
//    moved back;
//  - attributes set: the old ones written back;
//  - a file or folder moved: moved back;
//  - a folder made: removed; a folder removed: made again, with its
//    attributes;
//  - a registry key made: removed with everything below it;
//  - a value set or deleted: the old value written back, or removed.
// The copies and moved files ("backups", see JournalBackups.h) lie beside
// their originals and are hidden from the program's searches. Commit deletes
// them; a successful Undo uses them all up.
//
// Not journaled: DeleteKey (forwarded; installations never delete keys),
// whatever the programs that the shell calls start do, time stamps of
// folders and keys, the case in which a deleted registry value's name was
// written (it comes back as the caller spelled it). Removing a folder link is
// refused with kErrAccessDenied: it could only come back as a plain folder.
// Writing through a registry handle that was not opened through the journal
// is refused with kErrInvalidHandle. Paths are compared as Windows compares
// them, but as spelled: "." and ".." components and '/' are not resolved.
//
// Errors of the inner platform come back unchanged. The journal refuses a
// call only when what its undo needs could not be kept (a backup that
// could not be made, attributes or a value that could not be read): with
// that error, before anything changed. A call that fails having changed its
// file anyway (a copy that filled the disk and took the old file with it) is
// undone as one that succeeded. It throws nothing.
//
// Commit or Undo before the journal goes: at its end, backups it still holds
// stay where they are. Undo expects the program's files closed: a file held
// open cannot be put back, and its line says so.
//
// Callers: whoever runs an installation that must be undoable; it installs
// the journal with platform::Install in place of the platform it wraps.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/journal/FileJournal.h"
#include "platform/journal/JournalBackups.h"
#include "platform/journal/JournalFiles.h"
#include "platform/journal/JournalRecord.h"
#include "platform/journal/JournalRegistry.h"
#include "platform/journal/JournalShell.h"

namespace platform {

class TJournalPlatform : public Platform {
 public:
  explicit TJournalPlatform(Platform& inner);

  FileSystem& Files() override { return files_; }
  Registry& Reg() override { return registry_; }
  System& Sys() override { return inner_.Sys(); }
  Shell& Shl() override { return shell_; }
  UserInterface& Ui() override { return inner_.Ui(); }

  // Keeps every change: deletes the backups and empties the record. A note
  // for each backup that could not be deleted (notes may be null).
  void Commit(std::vector<std::string>* notes);
  // Undoes every recorded change, newest first, and empties the record: one
  // line per step for the installation log ("removed file C:\...\a.exe",
  // "put back C:\...\b.dll", "restored value HKLM\...\name"); a step that
  // fails gives its error code, and the others go on (undone may be null).
  void Undo(std::vector<std::string>* undone);

 private:
  void StartAfresh();

  Platform& inner_;
  journal::TJournalRecord record_;
  journal::TJournalBackups backups_;
  journal::TFileJournal fileJournal_;
  journal::TJournalFiles files_;
  journal::TJournalRegistry registry_;
  journal::TJournalShell shell_;
};

}  // namespace platform
