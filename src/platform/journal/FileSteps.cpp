// The undo steps of files and folders (see FileSteps.h).
#include "platform/journal/FileSteps.h"

#include "platform/journal/SettableAttributes.h"

namespace platform::journal {
namespace {

// Deletes the file at the path, read-only or not; *removed tells whether
// there was one. A missing file is no failure.
WinError ClearAway(FileSystem& files, const std::string& path, bool* removed) {
  *removed = false;
  WinError error = kErrSuccess;
  const std::uint32_t attributes = files.GetAttributes(path, &error);
  if (attributes == kInvalidAttributes)
    return error == kErrFileNotFound ? kErrSuccess : error;
  if (attributes & kAttrReadOnly) {
    error = files.SetAttributes(
        path, SettableAttributes(attributes & ~kAttrReadOnly));
    if (error != kErrSuccess) return error;
  }
  error = files.RemoveFile(path);
  *removed = error == kErrSuccess;
  return error;
}

}  // namespace

TRestoreFileStep::TRestoreFileStep(FileSystem& files, TJournalBackups& backups,
                                   std::string path,
                                   std::optional<BackupId> backup,
                                   std::uint32_t attributes)
    : files_(files),
      backups_(backups),
      path_(std::move(path)),
      backup_(backup),
      attributes_(attributes) {}

void TRestoreFileStep::Undo(std::vector<std::string>* lines) {
  bool removed = false;
  WinError error = ClearAway(files_, path_, &removed);
  if (!backup_) {
    if (removed || error != kErrSuccess)
      lines->push_back(StepLine("removed file", "remove file", path_, error));
    return;
  }
  const std::string backup = backups_.PathOf(*backup_);
  if (error == kErrSuccess) error = backups_.PutBack(*backup_, path_);
  if (error == kErrSuccess)
    error = files_.SetAttributes(path_, SettableAttributes(attributes_));
  std::string line = StepLine("put back", "put back", path_, error);
  // Where the original still is, for whoever reads the log.
  if (error != kErrSuccess) line += " (the original is " + backup + ")";
  lines->push_back(line);
}

void TRestoreFileStep::Keep(std::vector<std::string>* notes) {
  if (!backup_) return;
  const std::string backup = backups_.PathOf(*backup_);
  const WinError error = backups_.Delete(*backup_);
  if (error != kErrSuccess)
    notes->push_back(StepLine("", "delete backup", backup, error));
}

TAttributesStep::TAttributesStep(FileSystem& files, std::string path,
                                 std::uint32_t attributes)
    : files_(files), path_(std::move(path)), attributes_(attributes) {}

void TAttributesStep::Undo(std::vector<std::string>* lines) {
  const WinError error =
      files_.SetAttributes(path_, SettableAttributes(attributes_));
  lines->push_back(StepLine("restored attributes of", "restore attributes of",
                            path_, error));
}

TFolderMadeStep::TFolderMadeStep(FileSystem& files, std::string path)
    : files_(files), path_(std::move(path)) {}

void TFolderMadeStep::Undo(std::vector<std::string>* lines) {
  const WinError error = files_.RemoveDirectoryAt(path_);
  lines->push_back(StepLine("removed folder", "remove folder", path_, error));
}

TFolderRemovedStep::TFolderRemovedStep(FileSystem& files,
                                       TJournalBackups& backups,
                                       std::string path,
                                       std::uint32_t attributes,
                                       std::vector<TCarriedBackup> carriedOut)
    : files_(files),
      backups_(backups),
      path_(std::move(path)),
      attributes_(attributes),
      carriedOut_(std::move(carriedOut)) {}

void TFolderRemovedStep::Undo(std::vector<std::string>* lines) {
  WinError error = files_.MakeDirectory(path_);
  for (const TCarriedBackup& backup : carriedOut_) {
    if (error != kErrSuccess) break;
    error = backups_.MoveTo(backup.id, backup.path);
  }
  // A new folder has none of the bits.
  if (error == kErrSuccess && (attributes_ & kSettableAttributeBits) != 0)
    error = files_.SetAttributes(path_, SettableAttributes(attributes_));
  lines->push_back(
      StepLine("put back folder", "put back folder", path_, error));
}

TMoveStep::TMoveStep(FileSystem& files, TJournalBackups& backups,
                     std::string from, std::string to)
    : files_(files),
      backups_(backups),
      from_(std::move(from)),
      to_(std::move(to)) {}

void TMoveStep::Undo(std::vector<std::string>* lines) {
  const WinError error = files_.MoveFileTo(to_, from_);
  if (error == kErrSuccess) backups_.FollowFolderMove(to_, from_);
  lines->push_back(
      StepLine("moved back", "move back", to_ + " to " + from_, error));
}

}  // namespace platform::journal
