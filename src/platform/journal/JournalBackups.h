// The journal's backup files: an original file moved or copied aside into a
// name of its own folder, so that it stays on its volume and putting it back
// is a rename. The names, "~undo<N>.jbk", are no installer's; a name that is
// taken is passed over. The searches of TJournalFiles skip the backups, and
// removing a folder carries those inside it to the parent folder, so that
// the program never meets them. Callers: TFileWrites, TJournalFiles and the
// file steps; TJournalPlatform owns the one instance.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform::journal {

using BackupId = int;

// A backup that a folder's removal carried out of the folder, and where it
// lay.
struct TCarriedBackup {
  BackupId id;
  std::string path;
};

class TJournalBackups {
 public:
  // The calls go to the inner platform's services.
  TJournalBackups(FileSystem& files, System& system);

  // Backs up the file at the absolute path (content, attributes, time)
  // beside it; the original stays (CopyAside) or goes (MoveAside). The
  // error of the copy or move when it fails: nothing is kept then.
  WinError CopyAside(const std::string& original, BackupId* id);
  WinError MoveAside(const std::string& original, BackupId* id);
  // Renames the backup to the path, which must be free; on success the
  // backup is no longer the journal's.
  WinError PutBack(BackupId id, const std::string& original);
  // Deletes the backup file, read-only or not. It is no longer the
  // journal's either way: the caller reports a failure.
  WinError Delete(BackupId id);
  // Moves the backup into another folder of the volume, under a free name.
  WinError MoveToFolder(BackupId id, const std::string& folder);
  // Moves the backup to the path, which must be free.
  WinError MoveTo(BackupId id, const std::string& path);
  // A folder was renamed: the backups inside it moved along (or the
  // program renamed a backup itself).
  void FollowFolderMove(const std::string& from, const std::string& to);

  const std::string& PathOf(BackupId id) const;
  // The backups lying directly in the folder (an absolute path).
  std::vector<BackupId> InFolder(const std::string& folder) const;
  // Whether the path key names one of the backups.
  bool IsBackup(const std::string& key) const;

 private:
  // A name in the folder that nothing has; the folder's error when its
  // names cannot be checked.
  WinError FreeName(const std::string& folder, std::string* path);
  // CopyAside and MoveAside.
  WinError SetAside(const std::string& original, bool keepOriginal,
                    BackupId* id);
  BackupId Adopt(const std::string& path);
  void SetPath(BackupId id, const std::string& path);
  void Forget(BackupId id);

  FileSystem& files_;
  System& system_;
  std::map<BackupId, std::string> paths_;
  std::set<std::string> byKey_;  // the backups' path keys
  BackupId nextId_ = 1;
  unsigned nextName_ = 1;
};

}  // namespace platform::journal
