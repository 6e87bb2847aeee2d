// The journal's backup files (see JournalBackups.h).
#include "platform/journal/JournalBackups.h"

#include <cassert>

#include "platform/journal/JournalPaths.h"
#include "platform/journal/SettableAttributes.h"
#include "winrules/PathText.h"

namespace platform::journal {

TJournalBackups::TJournalBackups(FileSystem& files, System& system)
    : files_(files), system_(system) {}

WinError TJournalBackups::FreeName(const std::string& folder,
                                   std::string* path) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string slashed = winrules::IncludeTrailingSlash(folder, codePage);
  for (;;) {
    const std::string candidate =
        slashed + "~undo" + std::to_string(nextName_++) + ".jbk";
    WinError error = kErrSuccess;
    if (files_.GetAttributes(candidate, &error) != kInvalidAttributes) continue;
    if (error != kErrFileNotFound) return error;
    *path = candidate;
    return kErrSuccess;
  }
}

BackupId TJournalBackups::Adopt(const std::string& path) {
  const BackupId id = nextId_++;
  SetPath(id, path);
  return id;
}

void TJournalBackups::SetPath(BackupId id, const std::string& path) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  auto old = paths_.find(id);
  if (old != paths_.end()) byKey_.erase(PathKey(old->second, codePage));
  paths_[id] = path;
  byKey_.insert(PathKey(path, codePage));
}

void TJournalBackups::Forget(BackupId id) {
  auto it = paths_.find(id);
  if (it == paths_.end()) return;
  byKey_.erase(PathKey(it->second, system_.AnsiCodePage()));
  paths_.erase(it);
}

WinError TJournalBackups::SetAside(const std::string& original,
                                   bool keepOriginal, BackupId* id) {
  std::string backup;
  const std::string folder =
      winrules::ExtractFolderPart(original, system_.AnsiCodePage());
  WinError error = FreeName(folder, &backup);
  if (error == kErrSuccess)
    error = keepOriginal
                ? files_.CopyFileTo(original, backup, /*failIfExists=*/true)
                : files_.MoveFileTo(original, backup);
  if (error == kErrSuccess) *id = Adopt(backup);
  return error;
}

WinError TJournalBackups::CopyAside(const std::string& original, BackupId* id) {
  return SetAside(original, /*keepOriginal=*/true, id);
}

WinError TJournalBackups::MoveAside(const std::string& original, BackupId* id) {
  return SetAside(original, /*keepOriginal=*/false, id);
}

WinError TJournalBackups::PutBack(BackupId id, const std::string& original) {
  const WinError error = files_.MoveFileTo(PathOf(id), original);
  if (error == kErrSuccess) Forget(id);
  return error;
}

WinError TJournalBackups::Delete(BackupId id) {
  const std::string path = PathOf(id);
  Forget(id);
  // A copy keeps the original's read-only bit, which DeleteFile refuses.
  const std::uint32_t attributes = files_.GetAttributes(path);
  if (attributes != kInvalidAttributes && (attributes & kAttrReadOnly))
    files_.SetAttributes(path, SettableAttributes(attributes & ~kAttrReadOnly));
  return files_.RemoveFile(path);
}

WinError TJournalBackups::MoveToFolder(BackupId id, const std::string& folder) {
  std::string moved;
  const WinError error = FreeName(folder, &moved);
  return error == kErrSuccess ? MoveTo(id, moved) : error;
}

WinError TJournalBackups::MoveTo(BackupId id, const std::string& path) {
  const WinError error = files_.MoveFileTo(PathOf(id), path);
  if (error == kErrSuccess) SetPath(id, path);
  return error;
}

void TJournalBackups::FollowFolderMove(const std::string& from,
                                       const std::string& to) {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string fromKey = PathKey(from, codePage);
  std::vector<std::pair<BackupId, std::string>> moved;
  for (const auto& [id, path] : paths_) {
    if (IsAtOrBelow(PathKey(path, codePage), fromKey, codePage))
      moved.emplace_back(id, to + path.substr(from.size()));
  }
  for (const auto& [id, path] : moved) SetPath(id, path);
}

const std::string& TJournalBackups::PathOf(BackupId id) const {
  const auto it = paths_.find(id);
  assert(it != paths_.end() && "a backup the journal no longer holds");
  return it->second;
}

std::vector<BackupId> TJournalBackups::InFolder(
    const std::string& folder) const {
  const winrules::CodePage& codePage = system_.AnsiCodePage();
  const std::string folderKey =
      PathKey(winrules::IncludeTrailingSlash(folder, codePage), codePage);
  std::vector<BackupId> inside;
  for (const auto& [id, path] : paths_) {
    if (PathKey(winrules::ExtractFolderPart(path, codePage), codePage) ==
        folderKey)
      inside.push_back(id);
  }
  return inside;
}

bool TJournalBackups::IsBackup(const std::string& key) const {
  return byKey_.count(key) != 0;
}

}  // namespace platform::journal
