// The journal of single files (see FileJournal.h).
#include "platform/journal/FileJournal.h"

#include <memory>

#include "platform/journal/FileSteps.h"
#include "platform/journal/JournalPaths.h"
#include "platform/journal/SameContent.h"

namespace platform::journal {

TFileJournal::TFileJournal(FileSystem& files, System& system,
                           TJournalRecord& record, TJournalBackups& backups)
    : files_(files), system_(system), record_(record), backups_(backups) {}

bool TFileJournal::Covers(const std::string& path) const {
  return covered_.count(PathKey(path, system_.AnsiCodePage())) != 0;
}

void TFileJournal::Cover(const std::string& path) {
  covered_.insert(PathKey(path, system_.AnsiCodePage()));
}

void TFileJournal::Uncover(const std::string& path) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string key = PathKey(path, codePage);
  for (auto it = covered_.begin(); it != covered_.end();) {
    it = IsAtOrBelow(*it, key, codePage) ? covered_.erase(it) : std::next(it);
  }
}

WinError TFileJournal::BeforeWrite(const std::string& path,
                                   bool changesExisting,
                                   TPendingWrite* pending) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  pending->path = AbsolutePath(files_, path, codePage);
  if (Covers(pending->path)) {
    pending->covered = true;
    return kErrSuccess;
  }
  WinError error = kErrSuccess;
  pending->attributes = files_.GetAttributes(path, &error);
  if (pending->attributes == kInvalidAttributes) {
    // Nothing to keep: a file the call makes just goes again. Any other
    // reason leaves open whether a file is there.
    const bool absent = error == kErrFileNotFound || error == kErrPathNotFound;
    return absent ? kErrSuccess : error;
  }
  pending->existed = true;
  // A folder is never written: the call fails with its own error.
  if (!changesExisting || (pending->attributes & kAttrDirectory))
    return kErrSuccess;
  pending->path = ExistingName(files_, pending->path, codePage);
  BackupId backup = 0;
  error = backups_.CopyAside(pending->path, &backup);
  if (error == kErrSuccess) pending->backup = backup;
  return error;
}

bool TFileJournal::Untouched(const TPendingWrite& pending) {
  const std::uint32_t attributes = files_.GetAttributes(pending.path);
  if (!pending.existed) return attributes == kInvalidAttributes;
  // A file the call could not change, or a folder.
  if (!pending.backup) return true;
  return attributes == pending.attributes &&
         SameContent(files_, pending.path, backups_.PathOf(*pending.backup));
}

void TFileJournal::AfterWrite(const TPendingWrite& pending, bool succeeded) {
  if (pending.covered) return;
  // A call may fail having changed the file: a copy that fills the disk
  // deletes its target, a shortcut whose writing fails leaves it empty.
  if (!succeeded && Untouched(pending)) {
    if (pending.backup) backups_.Delete(*pending.backup);
    return;
  }
  if (pending.existed && !pending.backup) return;
  record_.Add(std::make_unique<TRestoreFileStep>(
      files_, backups_, pending.path, pending.backup, pending.attributes));
  Cover(pending.path);
}

WinError TFileJournal::RemoveFile(const std::string& path) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string absolute = AbsolutePath(files_, path, codePage);
  // The covering step brings the file back whether it is there or not.
  if (Covers(absolute)) return files_.RemoveFile(path);
  WinError error = kErrSuccess;
  const std::uint32_t attributes = files_.GetAttributes(path, &error);
  if (attributes == kInvalidAttributes) return error;
  // What DeleteFile refuses and a move would not.
  if (attributes & (kAttrDirectory | kAttrReadOnly)) return kErrAccessDenied;
  const std::string original = ExistingName(files_, absolute, codePage);
  BackupId backup = 0;
  error = backups_.MoveAside(original, &backup);
  if (error != kErrSuccess) return error;
  record_.Add(std::make_unique<TRestoreFileStep>(files_, backups_, original,
                                                 backup, attributes));
  Cover(original);
  return kErrSuccess;
}

WinError TFileJournal::SetAttributes(const std::string& path,
                                     std::uint32_t attributes) {
  const std::string absolute =
      AbsolutePath(files_, path, system_.AnsiCodePage());
  if (Covers(absolute)) return files_.SetAttributes(path, attributes);
  WinError error = kErrSuccess;
  const std::uint32_t old = files_.GetAttributes(path, &error);
  if (old == kInvalidAttributes) return error;
  error = files_.SetAttributes(path, attributes);
  if (error == kErrSuccess)
    record_.Add(std::make_unique<TAttributesStep>(files_, absolute, old));
  return error;
}

}  // namespace platform::journal
