// The failures of the package classes, returned as values: the programs are
// built without exceptions. Each carries its message, as the setup program
// shows it and the package tool prints it, the kind of failure and, where
// Windows gave one, its error code.
//
// Made by: the streams, records and package class of src/pak. Looked at by:
// ExtractPackage (a member that fails is skipped), the install procedure (a
// package that cannot be opened stops it), the package tool.
#pragma once

#include <string>
#include <utility>

#include "platform/Platform.h"
#include "sysutil/RunError.h"

namespace pak {

enum class TPakFault {
  kNone,
  kOpen,   // a file could be neither opened nor created
  kRead,   // the device failed to read, or a block read ended early
  kWrite,  // a block write stored less (disk full, ...)
  kSeek,   // the stream refused to move or to tell its size
};

class [[nodiscard]] TPakError : public sysutil::TRunError {
 public:
  TPakError() = default;  // no failure
  TPakError(TPakFault fault, std::string message,
            platform::WinError code = platform::kErrSuccess)
      : TRunError(std::move(message)), fault_(fault), code_(code) {}

  TPakFault Fault() const { return fault_; }
  // The Windows error code, kErrSuccess when the failure had none.
  platform::WinError Code() const { return code_; }

 private:
  TPakFault fault_ = TPakFault::kNone;
  platform::WinError code_ = platform::kErrSuccess;
};

// 'Cannot open file "NAME". Windows error CODE.'
TPakError OpenError(const std::string& fileName, platform::WinError code);
// "Stream read error", with ". Windows error CODE." when the device failed.
TPakError ReadError(platform::WinError code = platform::kErrSuccess);
// "Stream write error", with ". Windows error CODE." when the device failed.
TPakError WriteError(platform::WinError code = platform::kErrSuccess);
// "Stream seek error", "Stream size error".
TPakError SeekError();
TPakError SizeError();

}  // namespace pak
