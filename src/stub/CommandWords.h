// Which of the stub's five modes a first argument selects. The words are
// tested in a fixed order and the first match decides; "SIZE" and "123" are
// compared exactly, "VREMOVE" and "REMOVE" without regard to ASCII case, so
// "size" runs the default mode while "Vremove" matches.
//
// Callers: RunStub (StubMain.cpp) and the tests.
#pragma once

#include <string>

namespace stub {

enum class TStubMode {
  kShowSize,         // "SIZE": show the file size + 1
  kNothing,          // "VREMOVE": the Uninstall entry's command
  kRemove,           // "REMOVE": erase a package folder
  kExtractToFolder,  // "123": extract a uztemp.zip lying beside the stub
  kDefault,          // anything else, or nothing: the full installation
};

TStubMode ChooseStubMode(const std::string& firstArgument);

}  // namespace stub
