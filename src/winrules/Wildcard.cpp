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

// Matches the pattern from pi against the name from ni, a character at a
// time: '?' and '*' take whole characters, and a double-byte character
// matches only itself (its second byte may be a letter, which is no letter
// of its own and keeps its case).
class Matcher {
 public:
  Matcher(const std::string& pattern, const std::string& name,
          const CodePage& codePage)
      : p_(pattern), n_(name), codePage_(codePage) {
    const std::size_t dot = name.rfind('.');
    lastDot_ = dot == std::string::npos ? name.size() : dot;
  }

  bool Match(std::size_t pi, std::size_t ni) const {
    if (pi == p_.size()) return ni == n_.size();
    switch (p_[pi]) {
      case '*':
        for (std::size_t k = ni;; k = codePage_.NextChar(n_, k)) {
          if (Match(pi + 1, k)) return true;
          if (k == n_.size()) return false;
        }
      case kDosStar:  // anything up to, not including, the name's last dot
        for (std::size_t k = ni;; k = codePage_.NextChar(n_, k)) {
          if (Match(pi + 1, k)) return true;
          if (k == n_.size() || k == lastDot_) return false;
        }
      case kDosQm:  // one character, or none at a dot or the end
        if (ni == n_.size() || n_[ni] == '.') return Match(pi + 1, ni);
        return Match(pi + 1, codePage_.NextChar(n_, ni));
      case kDosDot:  // a dot, or nothing at the end
        if (ni == n_.size()) return Match(pi + 1, ni);
        return n_[ni] == '.' && Match(pi + 1, ni + 1);
      default: {
        if (ni == n_.size()) return false;
        const std::size_t pn = codePage_.NextChar(p_, pi);
        const std::size_t nn = codePage_.NextChar(n_, ni);
        const bool same = pn - pi == 1
                              ? nn - ni == 1 && UpperAsciiChar(p_[pi]) ==
                                                    UpperAsciiChar(n_[ni])
                              : p_.compare(pi, pn - pi, n_, ni, nn - ni) == 0;
        return same && Match(pn, nn);
      }
    }
  }

 private:
  const std::string& p_;
  const std::string& n_;
  const CodePage& codePage_;
  std::size_t lastDot_;
};

}  // namespace

bool MatchesWildcard(const std::string& pattern, const std::string& name,
                     const CodePage& codePage) {
  const std::string dosPattern = ToDosPattern(pattern);
  return Matcher(dosPattern, name, codePage).Match(0, 0);
}

}  // namespace winrules
