// Mode selection and the unhandled-error report of the stub; see StubMain.h.
#include "stub/StubMain.h"

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "stub/CommandArguments.h"
#include "stub/CommandWords.h"
#include "stub/DefaultMode.h"
#include "stub/ExtractToFolderMode.h"
#include "stub/FolderEraser.h"
#include "stub/StubRunError.h"
#include "sysutil/Folders.h"
#include "sysutil/InfoBox.h"

namespace stub {
namespace {

// The number the archive position field must hold once an archive is
// appended to this (bare) image.
void ShowArchivePosition(const std::string& self) {
  const std::int64_t size = sysutil::GetFileSizeByName(self);
  sysutil::ShowInfo(std::to_string(size + 1));
}

void ShowRunError(const std::string& text) {
  platform::Ui().ShowMessageBox(0, text, "Error",
                                platform::kMbOk | platform::kMbIconStop);
}

TStubRunError RunMode(const TStubArguments& arguments) {
  switch (ChooseStubMode(arguments[1])) {
    case TStubMode::kShowSize:
      ShowArchivePosition(arguments[0]);
      break;
    case TStubMode::kNothing:
      break;
    case TStubMode::kRemove:
      RemoveTempFolder(arguments[2]);
      break;
    case TStubMode::kExtractToFolder:
      return RunExtractToFolderMode(arguments);
    case TStubMode::kDefault:
      return RunDefaultMode(arguments);
  }
  return TStubRunError();
}

}  // namespace

int RunStub() {
  const TStubRunError error = RunMode(TStubArguments());
  if (!error) return 0;
  ShowRunError(error.Message());
  return 1;
}

}  // namespace stub
