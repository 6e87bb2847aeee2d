// The journal of single files: what a write, a deletion or an attribute
// change needs kept before it goes ahead, and the undo step it leaves. A
// file is backed up once per record: after its first change the file is
// "covered", since the step of that change restores it whatever later
// writes do, until a folder operation or a move at or above its path could
// make a later step depend on what lies there. Callers: TJournalFiles (the
// file calls) and TJournalShell (shortcuts); TJournalPlatform owns the one
// instance.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/Platform.h"
#include "platform/journal/JournalBackups.h"
#include "platform/journal/JournalRecord.h"

namespace platform::journal {

class TFileJournal {
 public:
  // files is the inner platform's service.
  TFileJournal(FileSystem& files, System& system, TJournalRecord& record,
               TJournalBackups& backups);

  // What BeforeWrite found, for AfterWrite.
  struct TPendingWrite {
    std::string path;      // absolute
    bool covered = false;  // an earlier step restores the file already
    bool existed = false;
    std::uint32_t attributes = 0;
    std::optional<BackupId> backup;  // set when the copy was made
  };
  // Before a call that may create the file at the path or, with
  // changesExisting, change the existing one: backs the existing file up.
  // The error that stopped the backup; the call must not go ahead then.
  WinError BeforeWrite(const std::string& path, bool changesExisting,
                       TPendingWrite* pending);
  // After the call: its undo step when it changed the file, no backup
  // when it failed without a change.
  void AfterWrite(const TPendingWrite& pending, bool succeeded);

  // DeleteFile, with DeleteFile's refusals, by moving the file aside.
  WinError RemoveFile(const std::string& path);
  // SetFileAttributes, keeping the old attributes.
  WinError SetAttributes(const std::string& path, std::uint32_t attributes);

  // Something at or above the absolute path was made, removed or moved:
  // the files there need a step of their own again.
  void Uncover(const std::string& path);
  // A new record begins.
  void UncoverAll() { covered_.clear(); }

 private:
  // Whether a call that failed left the file as BeforeWrite found it.
  bool Untouched(const TPendingWrite& pending);
  bool Covers(const std::string& path) const;
  void Cover(const std::string& path);

  FileSystem& files_;
  System& system_;
  TJournalRecord& record_;
  TJournalBackups& backups_;
  std::set<std::string> covered_;  // path keys
};

}  // namespace platform::journal
