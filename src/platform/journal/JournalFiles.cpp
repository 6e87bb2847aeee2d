// The journal's file service (see JournalFiles.h).
#include "platform/journal/JournalFiles.h"

#include <memory>

#include "platform/journal/FileSteps.h"
#include "platform/journal/JournalPaths.h"
#include "winrules/PathText.h"

namespace platform::journal {

TJournalFiles::TJournalFiles(FileSystem& inner, System& system,
                             TJournalRecord& record, TJournalBackups& backups,
                             TFileJournal& fileJournal)
    : inner_(inner),
      system_(system),
      record_(record),
      backups_(backups),
      fileJournal_(fileJournal) {}

// --- Single files --------------------------------------------------------------

WinError TJournalFiles::SetAttributes(const std::string& path,
                                      std::uint32_t attributes) {
  return fileJournal_.SetAttributes(path, attributes);
}

WinError TJournalFiles::RemoveFile(const std::string& path) {
  return fileJournal_.RemoveFile(path);
}

WinError TJournalFiles::CopyFileTo(const std::string& from,
                                   const std::string& to, bool failIfExists) {
  TFileJournal::TPendingWrite pending;
  WinError error = fileJournal_.BeforeWrite(to, !failIfExists, &pending);
  if (error != kErrSuccess) return error;
  error = inner_.CopyFileTo(from, to, failIfExists);
  fileJournal_.AfterWrite(pending, error == kErrSuccess);
  return error;
}

WinError TJournalFiles::Open(const std::string& path, std::uint32_t access,
                             std::uint32_t share, Disposition disposition,
                             FileHandle* handle) {
  const bool writes = (access & (kAccessWrite | kAccessAppend)) != 0 ||
                      disposition == Disposition::kCreateAlways ||
                      disposition == Disposition::kTruncateExisting;
  const bool creates = disposition == Disposition::kCreateNew ||
                       disposition == Disposition::kCreateAlways ||
                       disposition == Disposition::kOpenAlways;
  if (!writes && !creates)
    return inner_.Open(path, access, share, disposition, handle);
  TFileJournal::TPendingWrite pending;
  // CREATE_NEW never opens an existing file.
  const bool changesExisting = writes && disposition != Disposition::kCreateNew;
  WinError error = fileJournal_.BeforeWrite(path, changesExisting, &pending);
  if (error != kErrSuccess) return error;
  error = inner_.Open(path, access, share, disposition, handle);
  fileJournal_.AfterWrite(pending, error == kErrSuccess);
  return error;
}

// --- Folders and moves -----------------------------------------------------------

WinError TJournalFiles::MakeDirectory(const std::string& path) {
  const WinError error = inner_.MakeDirectory(path);
  if (error != kErrSuccess) return error;
  const std::string folder = AbsolutePath(inner_, path, system_.AnsiCodePage());
  record_.Add(std::make_unique<TFolderMadeStep>(inner_, folder));
  fileJournal_.Uncover(folder);
  return kErrSuccess;
}

bool TJournalFiles::HoldsOnlyBackups(const std::string& folder) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string slashed = winrules::IncludeTrailingSlash(folder, codePage);
  FindHandle find = kInvalidFind;
  FindData entry;
  if (inner_.FindFirst(slashed + "*", &find, &entry) != kErrSuccess)
    return true;
  bool onlyBackups = true;
  do {
    if (entry.name == "." || entry.name == "..") continue;
    if (!backups_.IsBackup(PathKey(slashed + entry.name, codePage)))
      onlyBackups = false;
  } while (onlyBackups && inner_.FindNext(find, &entry) == kErrSuccess);
  inner_.FindClose(find);
  return onlyBackups;
}

WinError TJournalFiles::CarryBackupsOut(const std::string& folder,
                                        std::vector<TCarriedBackup>* carried) {
  const std::vector<BackupId> inside = backups_.InFolder(folder);
  if (inside.empty() || !HoldsOnlyBackups(folder)) return kErrSuccess;
  const std::string parent =
      winrules::ExtractFolderPart(folder, system_.AnsiCodePage());
  for (const BackupId backup : inside) {
    const TCarriedBackup carriedBackup{backup, backups_.PathOf(backup)};
    const WinError error = backups_.MoveToFolder(backup, parent);
    if (error != kErrSuccess) {
      CarryBackupsBack(*carried);
      carried->clear();
      return error;
    }
    carried->push_back(carriedBackup);
  }
  return kErrSuccess;
}

void TJournalFiles::CarryBackupsBack(
    const std::vector<TCarriedBackup>& carried) {
  for (const TCarriedBackup& backup : carried)
    backups_.MoveTo(backup.id, backup.path);
}

WinError TJournalFiles::RemoveDirectoryAt(const std::string& path) {
  WinError error = kErrSuccess;
  const std::uint32_t attributes = inner_.GetAttributes(path, &error);
  if (attributes == kInvalidAttributes) return error;
  // A file: RemoveDirectory refuses it with its own error.
  if (!(attributes & kAttrDirectory)) return inner_.RemoveDirectoryAt(path);
  if (attributes & kAttrReparsePoint) return kErrAccessDenied;
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string folder =
      ExistingName(inner_, AbsolutePath(inner_, path, codePage), codePage);
  std::vector<TCarriedBackup> carried;
  error = CarryBackupsOut(folder, &carried);
  if (error != kErrSuccess) return error;
  error = inner_.RemoveDirectoryAt(path);
  if (error != kErrSuccess) {
    CarryBackupsBack(carried);
    return error;
  }
  record_.Add(std::make_unique<TFolderRemovedStep>(inner_, backups_, folder,
                                                   attributes, carried));
  fileJournal_.Uncover(folder);
  return kErrSuccess;
}

WinError TJournalFiles::MoveFileTo(const std::string& from,
                                   const std::string& to) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string source =
      ExistingName(inner_, AbsolutePath(inner_, from, codePage), codePage);
  const std::string target = AbsolutePath(inner_, to, codePage);
  const WinError error = inner_.MoveFileTo(from, to);
  if (error != kErrSuccess) return error;
  record_.Add(std::make_unique<TMoveStep>(inner_, backups_, source, target));
  backups_.FollowFolderMove(source, target);
  fileJournal_.Uncover(source);
  fileJournal_.Uncover(target);
  return kErrSuccess;
}

// --- Searches ---------------------------------------------------------------------

WinError TJournalFiles::SkipBackups(FindHandle handle, FindData* data) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string slashed =
      winrules::IncludeTrailingSlash(searchFolders_[handle], codePage);
  while (backups_.IsBackup(PathKey(slashed + data->name, codePage))) {
    const WinError error = inner_.FindNext(handle, data);
    if (error != kErrSuccess) return error;
  }
  return kErrSuccess;
}

WinError TJournalFiles::FindFirst(const std::string& pattern,
                                  FindHandle* handle, FindData* data) {
  WinError error = inner_.FindFirst(pattern, handle, data);
  if (error != kErrSuccess) return error;
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  searchFolders_[*handle] = AbsolutePath(
      inner_, winrules::ExtractFolderPart(pattern, codePage), codePage);
  error = SkipBackups(*handle, data);
  if (error == kErrSuccess) return kErrSuccess;
  FindClose(*handle);
  // Only backups matched: as if nothing had.
  return error == kErrNoMoreFiles ? kErrFileNotFound : error;
}

WinError TJournalFiles::FindNext(FindHandle handle, FindData* data) {
  const WinError error = inner_.FindNext(handle, data);
  if (error != kErrSuccess || searchFolders_.count(handle) == 0) return error;
  return SkipBackups(handle, data);
}

void TJournalFiles::FindClose(FindHandle handle) {
  searchFolders_.erase(handle);
  inner_.FindClose(handle);
}

// --- Forwarded as they are ------------------------------------------------------------

std::uint32_t TJournalFiles::GetAttributes(const std::string& path,
                                           WinError* error) {
  return inner_.GetAttributes(path, error);
}

WinError TJournalFiles::Read(FileHandle handle, void* buffer,
                             std::uint32_t count, std::uint32_t* done) {
  return inner_.Read(handle, buffer, count, done);
}

WinError TJournalFiles::Write(FileHandle handle, const void* buffer,
                              std::uint32_t count, std::uint32_t* done) {
  return inner_.Write(handle, buffer, count, done);
}

WinError TJournalFiles::Seek(FileHandle handle, std::int64_t offset,
                             SeekOrigin origin, std::uint64_t* position) {
  return inner_.Seek(handle, offset, origin, position);
}

WinError TJournalFiles::GetSize(FileHandle handle, std::uint64_t* size) {
  return inner_.GetSize(handle, size);
}

WinError TJournalFiles::SetLastWriteTime(FileHandle handle, FileTime time) {
  return inner_.SetLastWriteTime(handle, time);
}

WinError TJournalFiles::GetLastWriteTime(FileHandle handle, FileTime* time) {
  return inner_.GetLastWriteTime(handle, time);
}

WinError TJournalFiles::Close(FileHandle handle) {
  return inner_.Close(handle);
}

std::string TJournalFiles::CurrentDirectory() {
  return inner_.CurrentDirectory();
}

WinError TJournalFiles::ChangeDirectory(const std::string& path) {
  return inner_.ChangeDirectory(path);
}

}  // namespace platform::journal
