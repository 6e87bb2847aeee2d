// The application's own settings (RegistryCalls.h), apart from the other
// one-call operations: only the setup program uses them, and the stub links
// the file that holds those.
#include "sysutil/RegistryCalls.h"

namespace sysutil {

TRunError ReadAppSetting(const std::string& name, std::string* text) {
  const TRegProblem problem = ReadRegStringValue(
      platform::kHkeyLocalMachine, kAppSettingsKey, name, "", text);
  if (problem != TRegProblem::kNone)
    return TRunError(RegProblemText(problem, name));
  return TRunError();
}

bool WriteAppSetting(const std::string& name, const std::string& text) {
  return WriteLocalMachineString(kAppSettingsKey, name, text);
}

}  // namespace sysutil
