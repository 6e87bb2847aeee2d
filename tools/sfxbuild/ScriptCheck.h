// The check of "setup.ini": the text is split into lines and each line read
// by the setup program's own code (setup/TextFile, setup/RegistryScript);
// what is reported is every line meant as an instruction that the setup
// program would skip, and every instruction it would read otherwise than it
// looks (another root, another key, an empty value where data was meant).
//
// Caller: sfxbuild's folder check.
#pragma once

#include <string>

#include "Findings.h"

namespace sfxbuild {

// file names the script in the findings; text is its whole content.
void CheckSetupScript(const std::string& file, const std::string& text,
                      TFindings& findings);

}  // namespace sfxbuild
