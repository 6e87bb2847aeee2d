// The simulated machine's drives, folders and files, held in memory, with
// the Windows error codes the real calls give. SimMachine owns one; tests
// reach it through SimMachine::Files() for both the platform calls and the
// test-facing part below (seeding files, reading results, injecting faults).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimFaults.h"

namespace sim {

// ERROR_READ_FAULT: what a failing read gives unless a test says otherwise.
constexpr platform::WinError kErrReadFault = 30;
// ERROR_NEGATIVE_SEEK: a seek before the start of the file.
constexpr platform::WinError kErrNegativeSeek = 131;
// ERROR_DIRECTORY: a folder was needed and a file was found.
constexpr platform::WinError kErrDirectoryName = 267;

class SimFiles : public platform::FileSystem {
 public:
  // Paths are read in codePage, which the machine owns and sets.
  SimFiles(SimClock& clock, SimFaultPlan& faults,
           const winrules::CodePage& codePage);
  ~SimFiles() override;

  // --- platform::FileSystem ------------------------------------------------
  std::uint32_t GetAttributes(const std::string& path,
                              platform::WinError* error = nullptr) override;
  platform::WinError SetAttributes(const std::string& path,
                                   std::uint32_t attributes) override;
  platform::WinError MakeDirectory(const std::string& path) override;
  platform::WinError RemoveDirectoryAt(const std::string& path) override;
  platform::WinError RemoveFile(const std::string& path) override;
  platform::WinError MoveFileTo(const std::string& from,
                                const std::string& to) override;
  platform::WinError CopyFileTo(const std::string& from, const std::string& to,
                                bool failIfExists) override;
  platform::WinError FindFirst(const std::string& pattern,
                               platform::FindHandle* handle,
                               platform::FindData* data) override;
  platform::WinError FindNext(platform::FindHandle handle,
                              platform::FindData* data) override;
  void FindClose(platform::FindHandle handle) override;
  platform::WinError Open(const std::string& path, std::uint32_t access,
                          std::uint32_t share,
                          platform::Disposition disposition,
                          platform::FileHandle* handle) override;
  platform::WinError Read(platform::FileHandle handle, void* buffer,
                          std::uint32_t count, std::uint32_t* done) override;
  platform::WinError Write(platform::FileHandle handle, const void* buffer,
                           std::uint32_t count, std::uint32_t* done) override;
  platform::WinError Seek(platform::FileHandle handle, std::int64_t offset,
                          platform::SeekOrigin origin,
                          std::uint64_t* position) override;
  platform::WinError GetSize(platform::FileHandle handle,
                             std::uint64_t* size) override;
  platform::WinError SetLastWriteTime(platform::FileHandle handle,
                                      platform::FileTime time) override;
  platform::WinError GetLastWriteTime(platform::FileHandle handle,
                                      platform::FileTime* time) override;
  platform::WinError Close(platform::FileHandle handle) override;
  std::string CurrentDirectory() override;
  platform::WinError ChangeDirectory(const std::string& path) override;

  // --- Test API: seeding ----------------------------------------------------
  // Adds an empty drive ("D:"); C: always exists.
  void AddDrive(const std::string& drive);
  // Creates the file with the content, making missing folders on the way;
  // replaces an existing file whatever its attributes. Aborts on a path the
  // machine cannot hold (a bad name, an unknown drive): a test mistake.
  void PutFile(const std::string& path, const std::string& content,
               std::uint32_t attributes = platform::kAttrArchive);
  // Creates the folder and every missing folder above it.
  void PutFolder(const std::string& path);
  // A junction or symbolic link to a folder: its own attributes carry
  // kAttrReparsePoint | kAttrDirectory, and paths through it reach the
  // target's entries. The target need not exist.
  void AddFolderLink(const std::string& path, const std::string& target);
  void SetFileTimeOf(const std::string& path, platform::FileTime time);

  // --- Test API: inspection -------------------------------------------------
  bool FileExists(const std::string& path);    // a file, not a folder
  bool FolderExists(const std::string& path);  // a folder or a folder link
  std::optional<std::string> FileContent(const std::string& path);
  std::optional<platform::FileTime> FileTimeOf(const std::string& path);
  // Every folder, link and file on every drive, as full paths in the case
  // they were made in, folders and links with a trailing '\', sorted
  // without regard to case. Links are listed but not entered.
  std::vector<std::string> AllPaths();
  // Entries under the folder (recursively, not through links), relative to
  // it, in the same form as AllPaths.
  std::vector<std::string> PathsUnder(const std::string& folder);
  // Handles not yet closed: every test can check that nothing leaks.
  std::size_t OpenFileCount() const { return files_.size(); }
  std::size_t OpenFindCount() const { return finds_.size(); }
  // Bytes written through Write and CopyFileTo so far.
  std::uint64_t BytesWritten() const { return bytesWritten_; }

  // --- Test API: faults -------------------------------------------------------
  // After this many more bytes every Write gives kErrDiskFull with the part
  // that still fitted, and CopyFileTo fails with kErrDiskFull leaving no
  // target. ClearDiskFull lifts the limit.
  void SetDiskFullAfter(std::uint64_t bytes);
  void ClearDiskFull();
  // MakeDirectory of this path fails with the error.
  void FailMakeDirectory(const std::string& path,
                         platform::WinError error = platform::kErrAccessDenied);
  // Held open by "another process" without sharing: opening, copying from
  // or to and deleting fail with kErrSharingViolation until UnlockFile.
  void LockFile(const std::string& path);
  void UnlockFile(const std::string& path);
  // Read on a handle of this file fails with the error (nothing read).
  void FailReads(const std::string& path,
                 platform::WinError error = kErrReadFault);

  struct Node;  // a folder, file or folder link (SimFiles.cpp)

 private:
  struct OpenFile;
  struct OpenFind;
  struct Lookup;

  Lookup Locate(const std::string& path, bool lastMayBeWild = false);
  std::shared_ptr<Node> FollowLink(const Node& link, int depth);
  OpenFile* FileOf(platform::FileHandle handle);
  bool SharingAllows(const Node& node, std::uint32_t access,
                     std::uint32_t share) const;
  bool HeldOpen(const Node& node) const;
  bool IsLocked(const Lookup& at) const;
  std::uint64_t TakeDiskSpace(std::uint64_t wanted);
  // The plan's error for this operation, noting where it struck.
  platform::WinError Fault(FaultKind kind, const char* operation,
                           const std::string& path);
  std::shared_ptr<Node> ForceFolder(const std::vector<std::string>& parts);
  void Collect(const Node& folder, const std::string& prefix,
               std::vector<std::string>* out) const;

  SimClock& clock_;
  SimFaultPlan& faults_;
  const winrules::CodePage& codePage_;
  std::map<std::string, std::shared_ptr<Node>> drives_;  // "C:"
  std::vector<std::string> current_;  // drive then names, as given
  std::map<platform::FileHandle, std::unique_ptr<OpenFile>> files_;
  std::map<platform::FindHandle, std::unique_ptr<OpenFind>> finds_;
  std::intptr_t nextHandle_ = 0x100;
  std::uint64_t bytesWritten_ = 0;
  std::optional<std::uint64_t> diskSpaceLeft_;
  // Fault lists, keyed by the upper-cased full path.
  std::map<std::string, platform::WinError> failingFolders_;
  std::set<std::string> lockedFiles_;
  std::map<std::string, platform::WinError> failingReads_;
};

}  // namespace sim
