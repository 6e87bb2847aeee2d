// The undo steps of files and folders. Each puts back exactly what its
// change altered, given the machine as the change left it, which the
// record's newest-first order provides. Paths are absolute, last names in
// the case the entries were made in. Callers: TFileJournal and
// TJournalFiles, which add them to the record.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/journal/JournalBackups.h"
#include "platform/journal/JournalRecord.h"

namespace platform::journal {

// A file made, replaced or deleted: whatever is at the path goes, then the
// backup (when the file existed) comes back with its attributes. It does not
// matter what later, unrecorded writes left at the path.
class TRestoreFileStep : public TUndoStep {
 public:
  TRestoreFileStep(FileSystem& files, TJournalBackups& backups,
                   std::string path, std::optional<BackupId> backup,
                   std::uint32_t attributes);
  void Undo(std::vector<std::string>* lines) override;
  void Keep(std::vector<std::string>* notes) override;

 private:
  FileSystem& files_;
  TJournalBackups& backups_;
  std::string path_;
  std::optional<BackupId> backup_;  // none: the change made the file
  std::uint32_t attributes_;
};

// SetFileAttributes on a file or folder.
class TAttributesStep : public TUndoStep {
 public:
  TAttributesStep(FileSystem& files, std::string path,
                  std::uint32_t attributes);
  void Undo(std::vector<std::string>* lines) override;

 private:
  FileSystem& files_;
  std::string path_;
  std::uint32_t attributes_;
};

class TFolderMadeStep : public TUndoStep {
 public:
  TFolderMadeStep(FileSystem& files, std::string path);
  void Undo(std::vector<std::string>* lines) override;

 private:
  FileSystem& files_;
  std::string path_;
};

// A removed folder comes back with its attributes, and with the journal's
// backups that its removal carried to the parent folder.
class TFolderRemovedStep : public TUndoStep {
 public:
  TFolderRemovedStep(FileSystem& files, TJournalBackups& backups,
                     std::string path, std::uint32_t attributes,
                     std::vector<TCarriedBackup> carriedOut);
  void Undo(std::vector<std::string>* lines) override;

 private:
  FileSystem& files_;
  TJournalBackups& backups_;
  std::string path_;
  std::uint32_t attributes_;
  std::vector<TCarriedBackup> carriedOut_;
};

// MoveFile of a file or folder; the journal's backups in a folder move with
// it.
class TMoveStep : public TUndoStep {
 public:
  TMoveStep(FileSystem& files, TJournalBackups& backups, std::string from,
            std::string to);
  void Undo(std::vector<std::string>* lines) override;

 private:
  FileSystem& files_;
  TJournalBackups& backups_;
  std::string from_;
  std::string to_;
};

}  // namespace platform::journal
