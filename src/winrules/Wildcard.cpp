// FindFirstFileA's wildcard matching (see Wildcard.h).
#include "winrules/Wildcard.h"

#include "winrules/PathText.h"

namespace winrules {
namespace {

// The DOS wildcards that Win32 hands the file system in place of a
// pattern's '?', '.' and '*' (the NT names DOS_QM, DOS_DOT, DOS_STAR).
constexpr char kDosQm = '>';
constexpr char kDosDot = '"';
constexpr char kDosStar = '<';

std::string ToDosPattern(const std::string& pattern) {
  std::string out = pattern;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] == '?') {
      out[i] = kDosQm;
    } else if (pattern[i] == '.' &&
               (next == '?' || next == '*' || next == '\0')) {
      out[i] = kDosDot;
    } else if (pattern[i] == '*' && next == '.') {
      out[i] = kDosStar;
    }
  }
  return out;
}

bool Match(const std::string& p, std::size_t pi, const std::string& n,
           std::size_t ni, std::size_t lastDot) {
  if (pi == p.size()) return ni == n.size();
  switch (p[pi]) {
    case '*':
      for (std::size_t k = ni; k <= n.size(); ++k) {
        if (Match(p, pi + 1, n, k, lastDot)) return true;
      }
      return false;
    case kDosStar:  // anything up to, not including, the name's last dot
      for (std::size_t k = ni;; ++k) {
        if (Match(p, pi + 1, n, k, lastDot)) return true;
        if (k == n.size() || k == lastDot) return false;
      }
    case kDosQm:  // one character, or none at a dot or the end
      if (ni == n.size() || n[ni] == '.')
        return Match(p, pi + 1, n, ni, lastDot);
      return Match(p, pi + 1, n, ni + 1, lastDot);
    case kDosDot:  // a dot, or nothing at the end
      if (ni == n.size()) return Match(p, pi + 1, n, ni, lastDot);
      return n[ni] == '.' && Match(p, pi + 1, n, ni + 1, lastDot);
    default:
      return ni < n.size() && UpperAsciiChar(p[pi]) == UpperAsciiChar(n[ni]) &&
             Match(p, pi + 1, n, ni + 1, lastDot);
  }
}

}  // namespace

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return Match(ToDosPattern(pattern), 0, name, 0,
               dot == std::string::npos ? name.size() : dot);
}

}  // namespace winrules
