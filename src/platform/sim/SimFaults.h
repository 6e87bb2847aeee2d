// One fault, injected at the n-th operation that it can hit, for the fault
// sweeps: a whole run is repeated with the fault at its 1st, 2nd, ...
// operation until the run has no further operation of that kind. The
// services of SimMachine share one plan and ask it at each operation that a
// kind applies to; the plan counts them and answers with the error once.
//
// Which operations each kind hits:
//   kDiskFull          Write (nothing written), CopyFileTo
//   kWriteRefused      MakeDirectory, RemoveDirectoryAt, RemoveFile,
//                      SetAttributes, CopyFileTo, Open for writing or
//                      creating
//   kFileLocked        Open, CopyFileTo, RemoveFile (another process holds
//                      the file)
//   kReadFails         Read
//   kKeyRefusesWrites  CreateKey, OpenKey for writing, SetValue, DeleteKey
//   kProcessFails      every program start of SimShell
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace sim {

enum class FaultKind {
  kDiskFull,
  kWriteRefused,
  kFileLocked,
  kReadFails,
  kKeyRefusesWrites,
  kProcessFails,
};

// A name for messages: "disk full", "write refused", ...
const char* FaultName(FaultKind kind);

class SimFaultPlan {
 public:
  // From now on the at-th operation (1-based) of the kind fails; counting
  // starts afresh.
  void Arm(FaultKind kind, int at);
  void Disarm();

  // Asked by the services at each operation of the kind: the error it fails
  // with (once, at the armed count), else kErrSuccess.
  platform::WinError Hit(FaultKind kind);

  // Operations of the armed kind seen since Arm, and whether the fault
  // struck.
  int Seen() const { return seen_; }
  bool Struck() const { return struck_; }
  // What the fault struck, for messages: "RemoveFile C:\...".
  const std::string& StruckAt() const { return struckAt_; }
  void NoteStruckAt(const std::string& what) { struckAt_ = what; }
  // The whole strike, for a sweep's trace: "disk full at operation 3:
  // Write C:\...".
  std::string Describe() const;
  // The error the strike gave (kErrSuccess before it struck).
  platform::WinError StruckError() const {
    return struck_ ? ErrorOf(kind_) : platform::kErrSuccess;
  }

 private:
  static platform::WinError ErrorOf(FaultKind kind);

  bool armed_ = false;
  FaultKind kind_ = FaultKind::kDiskFull;
  int at_ = 0;
  int seen_ = 0;
  bool struck_ = false;
  std::string struckAt_;
};

}  // namespace sim
