// The first-argument comparisons of the stub; see CommandWords.h.
#include "stub/CommandWords.h"

#include "winrules/PathText.h"

namespace stub {

TStubMode ChooseStubMode(const std::string& firstArgument) {
  const std::string upper = winrules::UpperAscii(firstArgument);
  if (firstArgument == "SIZE") return TStubMode::kShowSize;
  if (upper == "VREMOVE") return TStubMode::kNothing;
  if (upper == "REMOVE") return TStubMode::kRemove;
  if (firstArgument == "123") return TStubMode::kExtractToFolder;
  return TStubMode::kDefault;
}

}  // namespace stub
