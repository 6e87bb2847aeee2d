// Windows path rules for the simulated file system (see SimPath.h).
#include "platform/sim/SimPath.h"

#include <cstring>

namespace sim {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters no Windows file name may hold; '*' and '?' only as wildcards.
bool IsForbidden(char c, bool wildOk) {
  if (static_cast<unsigned char>(c) < 32) return true;
  if (c == '*' || c == '?') return !wildOk;
  return std::strchr("<>:\"|", c) != nullptr;
}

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
    } else if (pattern[i] == '.' && (next == '?' || next == '*' || next == '\0')) {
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
      if (ni == n.size() || n[ni] == '.') return Match(p, pi + 1, n, ni, lastDot);
      return Match(p, pi + 1, n, ni + 1, lastDot);
    case kDosDot:  // a dot, or nothing at the end
      if (ni == n.size()) return Match(p, pi + 1, n, ni, lastDot);
      return n[ni] == '.' && Match(p, pi + 1, n, ni + 1, lastDot);
    default:
      return ni < n.size() &&
             UpperAscii(std::string(1, p[pi])) ==
                 UpperAscii(std::string(1, n[ni])) &&
             Match(p, pi + 1, n, ni + 1, lastDot);
  }
}

}  // namespace

std::string UpperAscii(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

platform::WinError SplitWindowsPath(const std::string& path,
                                    const std::vector<std::string>& current,
                                    bool lastMayBeWild, SplitPath* out) {
  if (path.size() >= kMaxPath) return platform::kErrFilenameTooLong;
  if (path.empty()) return platform::kErrPathNotFound;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    return kErrBadNetPath;
  }

  std::vector<std::string> parts;
  std::size_t pos = 0;
  if (path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) {
    const std::string drive = UpperAscii(path.substr(0, 2));
    pos = 2;
    const bool sameDrive =
        !current.empty() && UpperAscii(current[0]) == drive;
    if (pos < path.size() && IsSeparator(path[pos])) {
      parts.push_back(drive);
    } else if (sameDrive) {
      parts = current;  // "C:name" is relative to C:'s current directory
    } else {
      parts.push_back(drive);
    }
  } else if (IsSeparator(path[0])) {
    parts.push_back(current.empty() ? "C:" : current[0]);
  } else {
    parts = current;
  }

  out->trailingSlash = IsSeparator(path.back());
  std::vector<std::string> names;
  std::size_t start = pos;
  for (std::size_t i = pos; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    if (i > start) names.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const bool wildOk = lastMayBeWild && i + 1 == names.size();
    for (char c : name) {
      if (IsForbidden(c, wildOk)) return platform::kErrInvalidName;
    }
    if (name == ".") continue;
    if (name == "..") {
      if (parts.size() > 1) parts.pop_back();
      continue;
    }
    // Win32 drops trailing dots and blanks from a name ("a.txt." is
    // "a.txt"), but not from a search pattern ("*." means no extension).
    std::string kept = name;
    if (!wildOk) {
      const std::size_t end = kept.find_last_not_of(". ");
      kept.erase(end == std::string::npos ? 0 : end + 1);
      if (kept.empty()) continue;
    }
    parts.push_back(kept);
  }
  out->parts = std::move(parts);
  return platform::kErrSuccess;
}

std::string JoinPath(const std::vector<std::string>& parts) {
  if (parts.empty()) return std::string();
  std::string out = parts[0];
  if (parts.size() == 1) return out + "\\";
  for (std::size_t i = 1; i < parts.size(); ++i) out += "\\" + parts[i];
  return out;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return Match(ToDosPattern(pattern), 0, name, 0,
               dot == std::string::npos ? name.size() : dot);
}

}  // namespace sim
