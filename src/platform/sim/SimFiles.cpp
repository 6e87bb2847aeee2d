// The simulated file system (see SimFiles.h): a tree of nodes per drive,
// open-file and search handles, and the faults tests inject. Error codes
// and their order of precedence follow what the Win32 file calls give.
#include "platform/sim/SimFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/sim/SimPath.h"
#include "winrules/PathText.h"
#include "winrules/Wildcard.h"

namespace sim {

using platform::WinError;

struct SimFiles::Node {
  enum class Kind { kFolder, kFile, kLink };
  Kind kind = Kind::kFolder;
  std::string name;
  std::uint32_t attributes = 0;  // the settable bits only
  std::string content;
  platform::FileTime lastWrite = 0;
  std::map<std::string, std::shared_ptr<Node>> children;  // upper-cased name
  std::vector<std::string> target;                        // a link's target
};

// Where a path leads: the folder that holds its last name, and the entry
// of that name when it exists.
struct SimFiles::Lookup {
  WinError error = platform::kErrSuccess;
  std::shared_ptr<Node> parent;  // null for a drive root
  std::shared_ptr<Node> node;    // null when missing
  std::string name;              // the last name as given
  std::vector<std::string> parts;
  std::string key;  // the upper-cased full path, for the fault lists
  bool trailingSlash = false;
};

struct SimFiles::OpenFile {
  std::shared_ptr<Node> node;
  std::uint32_t access = 0;
  std::uint32_t share = 0;
  std::uint64_t position = 0;
  bool timeSet = false;  // an explicit SetFileTime wins over later writes
  std::string key;
};

struct SimFiles::OpenFind {
  std::vector<platform::FindData> entries;
  std::size_t next = 0;
};

namespace {

using Node = SimFiles::Node;

// FILE_ATTRIBUTE_* bits SetFileAttributes may change: read-only, hidden,
// system, archive, temporary, not-content-indexed.
constexpr std::uint32_t kSettableAttributes =
    0x1 | 0x2 | 0x4 | 0x20 | 0x100 | 0x2000;

// How deep links may lead into links before a path counts as not found.
constexpr int kMaxLinkDepth = 8;

[[noreturn]] void TestMistake(const char* what, const std::string& path) {
  std::fprintf(stderr, "SimFiles: %s: \"%s\"\n", what, path.c_str());
  std::abort();
}

std::uint32_t AttributesOf(const Node& node) {
  switch (node.kind) {
    case Node::Kind::kFolder:
      return platform::kAttrDirectory | node.attributes;
    case Node::Kind::kLink:
      return platform::kAttrDirectory | platform::kAttrReparsePoint |
             node.attributes;
    case Node::Kind::kFile:
      break;
  }
  return node.attributes == 0 ? platform::kAttrNormal : node.attributes;
}

platform::FindData FindDataOf(const Node& node, const std::string& name) {
  platform::FindData data;
  data.name = name;
  data.attributes = AttributesOf(node);
  data.size = node.kind == Node::Kind::kFile ? node.content.size() : 0;
  data.lastWrite = node.lastWrite;
  return data;
}

std::shared_ptr<Node> MakeNode(Node::Kind kind, const std::string& name,
                               platform::FileTime now) {
  auto node = std::make_shared<Node>();
  node->kind = kind;
  node->name = name;
  node->lastWrite = now;
  if (kind == Node::Kind::kFile) node->attributes = platform::kAttrArchive;
  return node;
}

}  // namespace

SimFiles::SimFiles(SimClock& clock, SimFaultPlan& faults,
                   const winrules::CodePage& codePage)
    : clock_(clock), faults_(faults), codePage_(codePage) {
  AddDrive("C:");
  current_ = {"C:"};
}

SimFiles::~SimFiles() = default;

// --- Lookup ------------------------------------------------------------------

std::shared_ptr<Node> SimFiles::FollowLink(const Node& link, int depth) {
  if (depth > kMaxLinkDepth || link.target.empty()) return nullptr;
  auto drive = drives_.find(winrules::UpperAscii(link.target[0], codePage_));
  if (drive == drives_.end()) return nullptr;
  std::shared_ptr<Node> at = drive->second;
  for (std::size_t i = 1; i < link.target.size(); ++i) {
    auto child =
        at->children.find(winrules::UpperAscii(link.target[i], codePage_));
    if (child == at->children.end()) return nullptr;
    at = child->second;
    if (at->kind == Node::Kind::kLink) at = FollowLink(*at, depth + 1);
    if (!at || at->kind != Node::Kind::kFolder) return nullptr;
  }
  return at;
}

SimFiles::Lookup SimFiles::Locate(const std::string& path, bool lastMayBeWild) {
  Lookup at;
  SplitPath split;
  at.error = SplitWindowsPath(path, current_, lastMayBeWild, codePage_, &split);
  if (at.error != platform::kErrSuccess) return at;
  at.parts = std::move(split.parts);
  at.trailingSlash = split.trailingSlash;
  at.key = winrules::UpperAscii(JoinPath(at.parts), codePage_);

  auto drive = drives_.find(winrules::UpperAscii(at.parts[0], codePage_));
  if (drive == drives_.end()) {
    at.error = platform::kErrPathNotFound;
    return at;
  }
  if (at.parts.size() == 1) {
    at.node = drive->second;
    return at;
  }
  std::shared_ptr<Node> folder = drive->second;
  for (std::size_t i = 1; i + 1 < at.parts.size(); ++i) {
    auto child =
        folder->children.find(winrules::UpperAscii(at.parts[i], codePage_));
    std::shared_ptr<Node> next =
        child == folder->children.end() ? nullptr : child->second;
    if (next && next->kind == Node::Kind::kLink) next = FollowLink(*next, 0);
    if (!next || next->kind != Node::Kind::kFolder) {
      at.error = platform::kErrPathNotFound;
      return at;
    }
    folder = next;
  }
  at.parent = folder;
  at.name = at.parts.back();
  auto child = folder->children.find(winrules::UpperAscii(at.name, codePage_));
  if (child != folder->children.end()) at.node = child->second;
  // "file.txt\" names a folder that cannot exist.
  if (at.node && at.node->kind == Node::Kind::kFile && at.trailingSlash) {
    at.error = platform::kErrInvalidName;
  }
  return at;
}

SimFiles::OpenFile* SimFiles::FileOf(platform::FileHandle handle) {
  auto it = files_.find(handle);
  return it == files_.end() ? nullptr : it->second.get();
}

// Share modes as CreateFile checks them: the new open must allow what every
// earlier open does, and every earlier open must allow what the new one does.
// Appending is writing, for sharing as for the rest.
constexpr std::uint32_t kAnyWrite =
    platform::kAccessWrite | platform::kAccessAppend;

bool SimFiles::SharingAllows(const Node& node, std::uint32_t access,
                             std::uint32_t share) const {
  for (const auto& entry : files_) {
    const OpenFile& open = *entry.second;
    if (open.node.get() != &node) continue;
    if ((access & platform::kAccessRead) &&
        !(open.share & platform::kShareRead))
      return false;
    if ((access & kAnyWrite) && !(open.share & platform::kShareWrite))
      return false;
    if ((open.access & platform::kAccessRead) &&
        !(share & platform::kShareRead))
      return false;
    if ((open.access & kAnyWrite) && !(share & platform::kShareWrite))
      return false;
  }
  return true;
}

bool SimFiles::HeldOpen(const Node& node) const {
  for (const auto& entry : files_) {
    const OpenFile& open = *entry.second;
    if (open.node.get() == &node && !(open.share & platform::kShareDelete)) {
      return true;
    }
  }
  return false;
}

bool SimFiles::IsLocked(const Lookup& at) const {
  return lockedFiles_.count(at.key) != 0;
}

std::uint64_t SimFiles::TakeDiskSpace(std::uint64_t wanted) {
  if (!diskSpaceLeft_) return wanted;
  const std::uint64_t granted = std::min(wanted, *diskSpaceLeft_);
  *diskSpaceLeft_ -= granted;
  return granted;
}

WinError SimFiles::Fault(FaultKind kind, const char* operation,
                         const std::string& path) {
  const WinError error = faults_.Hit(kind);
  if (error != platform::kErrSuccess)
    faults_.NoteStruckAt(std::string(operation) + " " + path);
  return error;
}

// --- Attributes and folders ----------------------------------------------------

std::uint32_t SimFiles::GetAttributes(const std::string& path,
                                      WinError* error) {
  const Lookup at = Locate(path);
  WinError result = at.error;
  if (result == platform::kErrSuccess && !at.node)
    result = platform::kErrFileNotFound;
  if (error != nullptr) *error = result;
  return result == platform::kErrSuccess ? AttributesOf(*at.node)
                                         : platform::kInvalidAttributes;
}

WinError SimFiles::SetAttributes(const std::string& path,
                                 std::uint32_t attributes) {
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!at.node) return platform::kErrFileNotFound;
  if (WinError fault = Fault(FaultKind::kWriteRefused, "SetAttributes", path))
    return fault;
  at.node->attributes = attributes & kSettableAttributes;
  return platform::kErrSuccess;
}

WinError SimFiles::MakeDirectory(const std::string& path) {
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess) return at.error;
  if (at.node) return platform::kErrAlreadyExists;
  auto fault = failingFolders_.find(at.key);
  if (fault != failingFolders_.end()) return fault->second;
  if (WinError error = Fault(FaultKind::kWriteRefused, "MakeDirectory", path))
    return error;
  at.parent->children[winrules::UpperAscii(at.name, codePage_)] =
      MakeNode(Node::Kind::kFolder, at.name, clock_.now);
  return platform::kErrSuccess;
}

WinError SimFiles::RemoveDirectoryAt(const std::string& path) {
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!at.node) return platform::kErrFileNotFound;
  if (at.node->kind == Node::Kind::kFile) return kErrDirectoryName;
  if (!at.parent) return platform::kErrAccessDenied;  // a drive root
  if (at.node->attributes & platform::kAttrReadOnly)
    return platform::kErrAccessDenied;
  if (at.node->kind == Node::Kind::kFolder) {
    if (!at.node->children.empty()) return platform::kErrDirNotEmpty;
    // The process holds its current directory open.
    if (winrules::UpperAscii(JoinPath(current_), codePage_) == at.key)
      return platform::kErrSharingViolation;
  }
  if (WinError fault = Fault(FaultKind::kWriteRefused, "RemoveDirectory", path))
    return fault;
  at.parent->children.erase(winrules::UpperAscii(at.name, codePage_));
  return platform::kErrSuccess;
}

WinError SimFiles::RemoveFile(const std::string& path) {
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!at.node) return platform::kErrFileNotFound;
  if (at.node->kind != Node::Kind::kFile) return platform::kErrAccessDenied;
  if (at.node->attributes & platform::kAttrReadOnly)
    return platform::kErrAccessDenied;
  if (IsLocked(at) || HeldOpen(*at.node)) return platform::kErrSharingViolation;
  if (WinError fault = Fault(FaultKind::kWriteRefused, "RemoveFile", path))
    return fault;
  if (WinError fault = Fault(FaultKind::kFileLocked, "RemoveFile", path))
    return fault;
  at.parent->children.erase(winrules::UpperAscii(at.name, codePage_));
  return platform::kErrSuccess;
}

WinError SimFiles::CopyFileTo(const std::string& from, const std::string& to,
                              bool failIfExists) {
  const Lookup source = Locate(from);
  if (source.error != platform::kErrSuccess) return source.error;
  if (!source.node) return platform::kErrFileNotFound;
  if (source.node->kind != Node::Kind::kFile) return platform::kErrAccessDenied;
  if (IsLocked(source) || !SharingAllows(*source.node, platform::kAccessRead,
                                         platform::kShareRead)) {
    return platform::kErrSharingViolation;
  }

  const Lookup target = Locate(to);
  if (target.error != platform::kErrSuccess) return target.error;
  if (!target.parent) return platform::kErrAccessDenied;  // a drive root
  if (target.node) {
    if (target.node->kind != Node::Kind::kFile)
      return platform::kErrAccessDenied;
    if (failIfExists) return platform::kErrFileExists;
    if (target.node == source.node) return platform::kErrSharingViolation;
    // CopyFile refuses to overwrite a read-only or hidden file.
    if (target.node->attributes &
        (platform::kAttrReadOnly | platform::kAttrHidden)) {
      return platform::kErrAccessDenied;
    }
    if (IsLocked(target) || !SharingAllows(*target.node, platform::kAccessWrite,
                                           platform::kShareNone)) {
      return platform::kErrSharingViolation;
    }
  }

  if (WinError fault = Fault(FaultKind::kFileLocked, "CopyFile", from))
    return fault;
  if (WinError fault = Fault(FaultKind::kWriteRefused, "CopyFile", to))
    return fault;
  if (WinError fault = Fault(FaultKind::kDiskFull, "CopyFile", to))
    return fault;
  const std::string content = source.node->content;
  const std::uint64_t granted = TakeDiskSpace(content.size());
  bytesWritten_ += granted;
  const std::string key = winrules::UpperAscii(target.name, codePage_);
  if (granted < content.size()) {
    // CopyFile deletes the partial copy when the disk fills.
    target.parent->children.erase(key);
    return platform::kErrDiskFull;
  }
  std::shared_ptr<Node> copy = target.node;
  if (!copy) {
    copy = MakeNode(Node::Kind::kFile, target.name, clock_.now);
    target.parent->children[key] = copy;
  }
  copy->content = content;
  copy->attributes = source.node->attributes | platform::kAttrArchive;
  copy->lastWrite = source.node->lastWrite;
  return platform::kErrSuccess;
}

WinError SimFiles::MoveFileTo(const std::string& from, const std::string& to) {
  const Lookup source = Locate(from);
  if (source.error != platform::kErrSuccess) return source.error;
  if (!source.node) return platform::kErrFileNotFound;
  if (!source.parent) return platform::kErrAccessDenied;  // a drive root
  if (IsLocked(source) || HeldOpen(*source.node))
    return platform::kErrSharingViolation;
  const Lookup target = Locate(to);
  if (target.error != platform::kErrSuccess) return target.error;
  if (!target.parent) return platform::kErrAccessDenied;
  if (target.node) return platform::kErrAlreadyExists;
  if (WinError fault = Fault(FaultKind::kWriteRefused, "MoveFile", from))
    return fault;
  const std::shared_ptr<Node> moved = source.node;
  source.parent->children.erase(winrules::UpperAscii(source.name, codePage_));
  moved->name = target.name;
  target.parent->children[winrules::UpperAscii(target.name, codePage_)] = moved;
  return platform::kErrSuccess;
}

// --- Searching ----------------------------------------------------------------

WinError SimFiles::FindFirst(const std::string& pattern,
                             platform::FindHandle* handle,
                             platform::FindData* data) {
  SplitPath checked;
  const WinError bad =
      SplitWindowsPath(pattern, current_, true, codePage_, &checked);
  if (bad != platform::kErrSuccess) return bad;

  const std::size_t slash = codePage_.FindLastOf(pattern, "\\/");
  std::string folderPath;
  std::string namePattern;
  if (slash != std::string::npos) {
    folderPath = pattern.substr(0, slash + 1);
    namePattern = pattern.substr(slash + 1);
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    folderPath = pattern.substr(0, 2);
    namePattern = pattern.substr(2);
  } else {
    folderPath = ".";
    namePattern = pattern;
  }
  if (namePattern.empty()) return platform::kErrFileNotFound;

  const Lookup at = Locate(folderPath);
  if (at.error != platform::kErrSuccess) return at.error;
  std::shared_ptr<Node> folder = at.node;
  if (folder && folder->kind == Node::Kind::kLink)
    folder = FollowLink(*folder, 0);
  if (!folder || folder->kind != Node::Kind::kFolder)
    return platform::kErrPathNotFound;

  auto find = std::make_unique<OpenFind>();
  if (at.parent) {  // every folder but a drive root lists "." and ".."
    for (const char* dots : {".", ".."}) {
      if (winrules::MatchesWildcard(namePattern, dots, codePage_)) {
        find->entries.push_back(FindDataOf(*folder, dots));
      }
    }
  }
  for (const auto& child : folder->children) {
    if (winrules::MatchesWildcard(namePattern, child.second->name, codePage_)) {
      find->entries.push_back(FindDataOf(*child.second, child.second->name));
    }
  }
  if (find->entries.empty()) return platform::kErrFileNotFound;

  *data = find->entries[0];
  find->next = 1;
  *handle = nextHandle_;
  nextHandle_ += 4;
  finds_[*handle] = std::move(find);
  return platform::kErrSuccess;
}

WinError SimFiles::FindNext(platform::FindHandle handle,
                            platform::FindData* data) {
  auto it = finds_.find(handle);
  if (it == finds_.end()) return platform::kErrInvalidHandle;
  OpenFind& find = *it->second;
  if (find.next >= find.entries.size()) return platform::kErrNoMoreFiles;
  *data = find.entries[find.next++];
  return platform::kErrSuccess;
}

void SimFiles::FindClose(platform::FindHandle handle) { finds_.erase(handle); }

// --- Open files ------------------------------------------------------------------

WinError SimFiles::Open(const std::string& path, std::uint32_t access,
                        std::uint32_t share, platform::Disposition disposition,
                        platform::FileHandle* handle) {
  using platform::Disposition;
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess) return at.error;
  if (!at.parent) return platform::kErrAccessDenied;  // a drive root
  const bool wantsWrite = (access & kAnyWrite) != 0;
  const bool truncates = disposition == Disposition::kCreateAlways ||
                         disposition == Disposition::kTruncateExisting;
  if (disposition == Disposition::kTruncateExisting && !wantsWrite) {
    return platform::kErrInvalidParameter;
  }

  std::shared_ptr<Node> node = at.node;
  if (node) {
    if (node->kind != Node::Kind::kFile) return platform::kErrAccessDenied;
    if (disposition == Disposition::kCreateNew) return platform::kErrFileExists;
    if ((node->attributes & platform::kAttrReadOnly) &&
        (wantsWrite || truncates)) {
      return platform::kErrAccessDenied;
    }
    // CREATE_ALWAYS without the file's hidden or system bit is refused.
    if (disposition == Disposition::kCreateAlways &&
        (node->attributes & (platform::kAttrHidden | platform::kAttrSystem))) {
      return platform::kErrAccessDenied;
    }
    if (IsLocked(at) || !SharingAllows(*node, access, share)) {
      return platform::kErrSharingViolation;
    }
    if (WinError fault = Fault(FaultKind::kFileLocked, "Open", path))
      return fault;
    if (wantsWrite || truncates) {
      if (WinError fault = Fault(FaultKind::kWriteRefused, "Open", path))
        return fault;
    }
    if (truncates) {
      node->content.clear();
      node->lastWrite = clock_.now;
      node->attributes |= platform::kAttrArchive;
    }
  } else {
    if (disposition == Disposition::kOpenExisting ||
        disposition == Disposition::kTruncateExisting) {
      return platform::kErrFileNotFound;
    }
    if (at.trailingSlash) return platform::kErrInvalidName;
    if (WinError fault = Fault(FaultKind::kWriteRefused, "Create", path))
      return fault;
    node = MakeNode(Node::Kind::kFile, at.name, clock_.now);
    at.parent->children[winrules::UpperAscii(at.name, codePage_)] = node;
  }

  auto open = std::make_unique<OpenFile>();
  open->node = node;
  open->access = access;
  open->share = share;
  open->key = at.key;
  *handle = nextHandle_;
  nextHandle_ += 4;
  files_[*handle] = std::move(open);
  return platform::kErrSuccess;
}

WinError SimFiles::Read(platform::FileHandle handle, void* buffer,
                        std::uint32_t count, std::uint32_t* done) {
  OpenFile* open = FileOf(handle);
  if (!open) return platform::kErrInvalidHandle;
  if (!(open->access & platform::kAccessRead))
    return platform::kErrAccessDenied;
  auto fault = failingReads_.find(open->key);
  if (fault != failingReads_.end()) return fault->second;
  if (WinError error = Fault(FaultKind::kReadFails, "Read", open->key))
    return error;
  const std::string& content = open->node->content;
  std::uint32_t got = 0;
  if (open->position < content.size()) {
    got = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(count, content.size() - open->position));
    std::memcpy(buffer, content.data() + open->position, got);
  }
  open->position += got;
  *done = got;
  return platform::kErrSuccess;
}

WinError SimFiles::Write(platform::FileHandle handle, const void* buffer,
                         std::uint32_t count, std::uint32_t* done) {
  OpenFile* open = FileOf(handle);
  if (!open) return platform::kErrInvalidHandle;
  if (!(open->access & kAnyWrite)) return platform::kErrAccessDenied;
  // FILE_APPEND_DATA alone: every write lands at the current end.
  if (!(open->access & platform::kAccessWrite))
    open->position = open->node->content.size();
  if (WinError fault = Fault(FaultKind::kDiskFull, "Write", open->key)) {
    *done = 0;
    return fault;
  }
  const auto granted = static_cast<std::uint32_t>(TakeDiskSpace(count));
  std::string& content = open->node->content;
  if (granted > 0) {
    // Writing past the end fills the gap with zeros.
    if (open->position + granted > content.size()) {
      content.resize(open->position + granted, '\0');
    }
    std::memcpy(&content[open->position], buffer, granted);
  }
  open->position += granted;
  bytesWritten_ += granted;
  if (!open->timeSet) open->node->lastWrite = clock_.now;
  open->node->attributes |= platform::kAttrArchive;
  *done = granted;
  return granted < count ? platform::kErrDiskFull : platform::kErrSuccess;
}

WinError SimFiles::Seek(platform::FileHandle handle, std::int64_t offset,
                        platform::SeekOrigin origin, std::uint64_t* position) {
  OpenFile* open = FileOf(handle);
  if (!open) return platform::kErrInvalidHandle;
  std::uint64_t base = 0;
  switch (origin) {
    case platform::SeekOrigin::kBegin:
      base = 0;
      break;
    case platform::SeekOrigin::kCurrent:
      base = open->position;
      break;
    case platform::SeekOrigin::kEnd:
      base = open->node->content.size();
      break;
  }
  const std::int64_t target = static_cast<std::int64_t>(base) + offset;
  if (target < 0) return kErrNegativeSeek;
  open->position = static_cast<std::uint64_t>(target);
  if (position != nullptr) *position = open->position;
  return platform::kErrSuccess;
}

WinError SimFiles::GetSize(platform::FileHandle handle, std::uint64_t* size) {
  OpenFile* open = FileOf(handle);
  if (!open) return platform::kErrInvalidHandle;
  *size = open->node->content.size();
  return platform::kErrSuccess;
}

WinError SimFiles::SetLastWriteTime(platform::FileHandle handle,
                                    platform::FileTime time) {
  OpenFile* open = FileOf(handle);
  if (!open) return platform::kErrInvalidHandle;
  if (!(open->access & platform::kAccessWrite))
    return platform::kErrAccessDenied;
  open->node->lastWrite = time;
  open->timeSet = true;
  return platform::kErrSuccess;
}

WinError SimFiles::GetLastWriteTime(platform::FileHandle handle,
                                    platform::FileTime* time) {
  OpenFile* open = FileOf(handle);
  if (!open) return platform::kErrInvalidHandle;
  *time = open->node->lastWrite;
  return platform::kErrSuccess;
}

WinError SimFiles::Close(platform::FileHandle handle) {
  return files_.erase(handle) == 1 ? platform::kErrSuccess
                                   : platform::kErrInvalidHandle;
}

// --- Current directory ----------------------------------------------------------

std::string SimFiles::CurrentDirectory() { return JoinPath(current_); }

WinError SimFiles::ChangeDirectory(const std::string& path) {
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess) return at.error;
  std::shared_ptr<Node> folder = at.node;
  if (folder && folder->kind == Node::Kind::kFile) return kErrDirectoryName;
  if (folder && folder->kind == Node::Kind::kLink)
    folder = FollowLink(*folder, 0);
  if (!folder) return platform::kErrFileNotFound;
  current_ = at.parts;
  current_[0] = winrules::UpperAscii(current_[0], codePage_);
  return platform::kErrSuccess;
}

// --- Test API ----------------------------------------------------------------------

void SimFiles::AddDrive(const std::string& drive) {
  const std::string name = winrules::UpperAscii(drive, codePage_);
  if (name.size() != 2 || name[1] != ':' || name[0] < 'A' || name[0] > 'Z') {
    TestMistake("not a drive", drive);
  }
  if (!drives_.count(name)) {
    drives_[name] = MakeNode(Node::Kind::kFolder, name, clock_.now);
  }
}

std::shared_ptr<Node> SimFiles::ForceFolder(
    const std::vector<std::string>& parts) {
  auto drive = drives_.find(winrules::UpperAscii(parts[0], codePage_));
  if (drive == drives_.end()) TestMistake("no such drive", parts[0]);
  std::shared_ptr<Node> at = drive->second;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::shared_ptr<Node>& child =
        at->children[winrules::UpperAscii(parts[i], codePage_)];
    if (!child) child = MakeNode(Node::Kind::kFolder, parts[i], clock_.now);
    std::shared_ptr<Node> next = child;
    if (next->kind == Node::Kind::kLink) next = FollowLink(*next, 0);
    if (!next || next->kind != Node::Kind::kFolder) {
      TestMistake("a file or broken link is in the way", JoinPath(parts));
    }
    at = next;
  }
  return at;
}

void SimFiles::PutFile(const std::string& path, const std::string& content,
                       std::uint32_t attributes) {
  SplitPath split;
  if (SplitWindowsPath(path, current_, false, codePage_, &split) !=
          platform::kErrSuccess ||
      split.parts.size() < 2) {
    TestMistake("not a file path", path);
  }
  const std::string name = split.parts.back();
  split.parts.pop_back();
  std::shared_ptr<Node> folder = ForceFolder(split.parts);
  std::shared_ptr<Node>& node =
      folder->children[winrules::UpperAscii(name, codePage_)];
  if (node && node->kind != Node::Kind::kFile)
    TestMistake("a folder is in the way", path);
  if (!node) node = MakeNode(Node::Kind::kFile, name, clock_.now);
  node->content = content;
  node->attributes = attributes & kSettableAttributes;
  node->lastWrite = clock_.now;
}

void SimFiles::PutFolder(const std::string& path) {
  SplitPath split;
  if (SplitWindowsPath(path, current_, false, codePage_, &split) !=
      platform::kErrSuccess) {
    TestMistake("not a folder path", path);
  }
  ForceFolder(split.parts);
}

void SimFiles::AddFolderLink(const std::string& path,
                             const std::string& target) {
  SplitPath link;
  SplitPath to;
  if (SplitWindowsPath(path, current_, false, codePage_, &link) !=
          platform::kErrSuccess ||
      SplitWindowsPath(target, current_, false, codePage_, &to) !=
          platform::kErrSuccess ||
      link.parts.size() < 2) {
    TestMistake("not a link and target", path + " -> " + target);
  }
  const std::string name = link.parts.back();
  link.parts.pop_back();
  std::shared_ptr<Node> folder = ForceFolder(link.parts);
  std::shared_ptr<Node>& node =
      folder->children[winrules::UpperAscii(name, codePage_)];
  if (node) TestMistake("something is in the way", path);
  node = MakeNode(Node::Kind::kLink, name, clock_.now);
  node->target = to.parts;
}

void SimFiles::SetFileTimeOf(const std::string& path, platform::FileTime time) {
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess || !at.node)
    TestMistake("no such entry", path);
  at.node->lastWrite = time;
}

bool SimFiles::FileExists(const std::string& path) {
  const Lookup at = Locate(path);
  return at.error == platform::kErrSuccess && at.node &&
         at.node->kind == Node::Kind::kFile;
}

bool SimFiles::FolderExists(const std::string& path) {
  const Lookup at = Locate(path);
  return at.error == platform::kErrSuccess && at.node &&
         at.node->kind != Node::Kind::kFile;
}

std::optional<std::string> SimFiles::FileContent(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  return Locate(path).node->content;
}

std::optional<platform::FileTime> SimFiles::FileTimeOf(
    const std::string& path) {
  const Lookup at = Locate(path);
  if (at.error != platform::kErrSuccess || !at.node) return std::nullopt;
  return at.node->lastWrite;
}

void SimFiles::Collect(const Node& folder, const std::string& prefix,
                       std::vector<std::string>* out) const {
  for (const auto& entry : folder.children) {
    const Node& child = *entry.second;
    if (child.kind == Node::Kind::kFile) {
      out->push_back(prefix + child.name);
      continue;
    }
    out->push_back(prefix + child.name + "\\");
    if (child.kind == Node::Kind::kFolder) {
      Collect(child, prefix + child.name + "\\", out);
    }
  }
}

namespace {
void SortIgnoringCase(std::vector<std::string>* paths,
                      const winrules::CodePage& codePage) {
  std::sort(paths->begin(), paths->end(),
            [&codePage](const std::string& a, const std::string& b) {
              return winrules::LessIgnoringAsciiCase(a, b, codePage);
            });
}
}  // namespace

std::vector<std::string> SimFiles::AllPaths() {
  std::vector<std::string> out;
  for (const auto& drive : drives_) {
    out.push_back(drive.first + "\\");
    Collect(*drive.second, drive.first + "\\", &out);
  }
  SortIgnoringCase(&out, codePage_);
  return out;
}

std::vector<std::string> SimFiles::PathsUnder(const std::string& folder) {
  const Lookup at = Locate(folder);
  std::shared_ptr<Node> node =
      at.error == platform::kErrSuccess ? at.node : nullptr;
  if (node && node->kind == Node::Kind::kLink) node = FollowLink(*node, 0);
  std::vector<std::string> out;
  if (node && node->kind == Node::Kind::kFolder) Collect(*node, "", &out);
  SortIgnoringCase(&out, codePage_);
  return out;
}

void SimFiles::SetDiskFullAfter(std::uint64_t bytes) { diskSpaceLeft_ = bytes; }

void SimFiles::ClearDiskFull() { diskSpaceLeft_.reset(); }

namespace {
std::string FaultKey(const std::string& path,
                     const std::vector<std::string>& current,
                     const winrules::CodePage& codePage) {
  SplitPath split;
  if (SplitWindowsPath(path, current, false, codePage, &split) !=
      platform::kErrSuccess) {
    TestMistake("not a path", path);
  }
  return winrules::UpperAscii(JoinPath(split.parts), codePage);
}
}  // namespace

void SimFiles::FailMakeDirectory(const std::string& path, WinError error) {
  failingFolders_[FaultKey(path, current_, codePage_)] = error;
}

void SimFiles::LockFile(const std::string& path) {
  lockedFiles_.insert(FaultKey(path, current_, codePage_));
}

void SimFiles::UnlockFile(const std::string& path) {
  lockedFiles_.erase(FaultKey(path, current_, codePage_));
}

void SimFiles::FailReads(const std::string& path, WinError error) {
  failingReads_[FaultKey(path, current_, codePage_)] = error;
}

}  // namespace sim
