// What the checks of an installer folder found, each finding naming its file
// (and line, where there is one). Errors refuse the folder; warnings are
// shown and the build goes on.
//
// Callers: every check of sfxbuild; main prints them and decides.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sfxbuild {

struct TFinding {
  bool error = true;
  std::string file;  // as the user named it (FOLDER/...)
  int line = 0;      // 1-based; 0 when the finding is about the whole file
  std::string text;
};

class TFindings {
 public:
  void Error(const std::string& file, int line, const std::string& text);
  void Warning(const std::string& file, int line, const std::string& text);
  bool HasErrors() const;
  const std::vector<TFinding>& All() const { return findings_; }
  // One line each, "FILE:LINE: error: TEXT" (no ":LINE" without a line),
  // in the order found.
  void Print(std::ostream& out) const;

 private:
  std::vector<TFinding> findings_;
};

}  // namespace sfxbuild
