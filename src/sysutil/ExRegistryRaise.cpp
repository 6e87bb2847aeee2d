// The raising reads and writes of the registry-key object; see ExRegistry.h.
// Not in the stub, which is built without exceptions.
#include "sysutil/ExRegistry.h"

namespace sysutil {

std::string TExRegistry::ReadString(const std::string& name) {
  std::string text;
  const TRegProblem problem = ReadStringValue(name, &text);
  if (problem != TRegProblem::kNone) {
    throw ERegistryException(RegProblemText(problem, name));
  }
  return text;
}

void TExRegistry::WriteString(const std::string& name,
                              const std::string& text) {
  const TRegProblem problem = WriteStringValue(name, text);
  if (problem != TRegProblem::kNone) {
    throw ERegistryException(RegProblemText(problem, name));
  }
}

}  // namespace sysutil
