// The fault plan of the fault sweeps (see SimFaults.h).
#include "platform/sim/SimFaults.h"

#include "platform/sim/SimFiles.h"

namespace sim {

const char* FaultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kDiskFull:
      return "disk full";
    case FaultKind::kWriteRefused:
      return "write refused";
    case FaultKind::kFileLocked:
      return "file locked";
    case FaultKind::kReadFails:
      return "read failing";
    case FaultKind::kKeyRefusesWrites:
      return "key refusing writes";
    case FaultKind::kProcessFails:
      return "process that can't start";
  }
  return "?";
}

void SimFaultPlan::Arm(FaultKind kind, int at) {
  armed_ = true;
  kind_ = kind;
  at_ = at;
  seen_ = 0;
  struck_ = false;
  struckAt_.clear();
}

void SimFaultPlan::Disarm() { armed_ = false; }

std::string SimFaultPlan::Describe() const {
  return std::string(FaultName(kind_)) + " at operation " +
         std::to_string(at_) + ": " + struckAt_;
}

platform::WinError SimFaultPlan::ErrorOf(FaultKind kind) {
  switch (kind) {
    case FaultKind::kDiskFull:
      return platform::kErrDiskFull;
    case FaultKind::kWriteRefused:
      return platform::kErrAccessDenied;
    case FaultKind::kFileLocked:
      return platform::kErrSharingViolation;
    case FaultKind::kReadFails:
      return kErrReadFault;
    case FaultKind::kKeyRefusesWrites:
      return platform::kErrAccessDenied;
    case FaultKind::kProcessFails:
      return platform::kErrFileNotFound;
  }
  return platform::kErrSuccess;
}

platform::WinError SimFaultPlan::Hit(FaultKind kind) {
  if (!armed_ || kind != kind_) return platform::kErrSuccess;
  if (++seen_ != at_) return platform::kErrSuccess;
  struck_ = true;
  return ErrorOf(kind);
}

}  // namespace sim
