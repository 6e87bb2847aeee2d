// The journal's file service: every call goes to the inner platform's, and
// each change that succeeds leaves the step that undoes it. Single files are
// TFileJournal's; folders, moves and the searches are handled here. The
// searches skip the journal's backups, and removing a folder first carries
// the backups inside it to the parent folder, so that the program sees the
// folders as they would be without the journal.
// Callers: TJournalPlatform, which owns it; through it, every module.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/journal/FileJournal.h"
#include "platform/journal/JournalBackups.h"
#include "platform/journal/JournalRecord.h"

namespace platform::journal {

class TJournalFiles : public FileSystem {
 public:
  TJournalFiles(FileSystem& inner, System& system, TJournalRecord& record,
                TJournalBackups& backups, TFileJournal& fileJournal);

  std::uint32_t GetAttributes(const std::string& path,
                              WinError* error = nullptr) override;
  WinError SetAttributes(const std::string& path,
                         std::uint32_t attributes) override;
  WinError MakeDirectory(const std::string& path) override;
  // A folder link is refused (kErrAccessDenied): the journal could only
  // make a plain folder in its place.
  WinError RemoveDirectoryAt(const std::string& path) override;
  WinError RemoveFile(const std::string& path) override;
  WinError CopyFileTo(const std::string& from, const std::string& to,
                      bool failIfExists) override;
  WinError MoveFileTo(const std::string& from, const std::string& to) override;
  WinError FindFirst(const std::string& pattern, FindHandle* handle,
                     FindData* data) override;
  WinError FindNext(FindHandle handle, FindData* data) override;
  void FindClose(FindHandle handle) override;
  WinError Open(const std::string& path, std::uint32_t access,
                std::uint32_t share, Disposition disposition,
                FileHandle* handle) override;
  WinError Read(FileHandle handle, void* buffer, std::uint32_t count,
                std::uint32_t* done) override;
  WinError Write(FileHandle handle, const void* buffer, std::uint32_t count,
                 std::uint32_t* done) override;
  WinError Seek(FileHandle handle, std::int64_t offset, SeekOrigin origin,
                std::uint64_t* position) override;
  WinError GetSize(FileHandle handle, std::uint64_t* size) override;
  WinError SetLastWriteTime(FileHandle handle, FileTime time) override;
  WinError GetLastWriteTime(FileHandle handle, FileTime* time) override;
  WinError Close(FileHandle handle) override;
  std::string CurrentDirectory() override;
  WinError ChangeDirectory(const std::string& path) override;

 private:
  // Moves the journal's backups out of the folder, which is about to be
  // removed, into its parent: none when the folder holds anything else,
  // since its removal fails then. The error of a move that failed; the
  // backups are all back in the folder then.
  WinError CarryBackupsOut(const std::string& folder,
                           std::vector<TCarriedBackup>* carried);
  // After a removal that failed: each backup back where it lay.
  void CarryBackupsBack(const std::vector<TCarriedBackup>& carried);
  bool HoldsOnlyBackups(const std::string& folder);
  // Passes over the backups the search meets: the inner search's error
  // when nothing else is left.
  WinError SkipBackups(FindHandle handle, FindData* data);

  FileSystem& inner_;
  System& system_;
  TJournalRecord& record_;
  TJournalBackups& backups_;
  TFileJournal& fileJournal_;
  std::map<FindHandle, std::string> searchFolders_;  // absolute paths
};

}  // namespace platform::journal
