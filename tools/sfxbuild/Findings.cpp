// The findings of sfxbuild's checks (Findings.h).
#include "Findings.h"

#include <algorithm>

namespace sfxbuild {

void TFindings::Error(const std::string& file, int line,
                      const std::string& text) {
  findings_.push_back({true, file, line, text});
}

void TFindings::Warning(const std::string& file, int line,
                        const std::string& text) {
  findings_.push_back({false, file, line, text});
}

bool TFindings::HasErrors() const {
  return std::any_of(findings_.begin(), findings_.end(),
                     [](const TFinding& finding) { return finding.error; });
}

void TFindings::Print(std::ostream& out) const {
  for (const TFinding& finding : findings_) {
    out << finding.file;
    if (finding.line > 0) out << ':' << finding.line;
    out << (finding.error ? ": error: " : ": warning: ") << finding.text
        << '\n';
  }
}

}  // namespace sfxbuild
