// Registry key names of the journal (see KeyNames.h).
#include "platform/journal/KeyNames.h"

namespace platform::journal {

// Builds registry paths from non-empty name segments and turns them into log text, with
// ValueDisplayName extending what KeyDisplayName gives.
TKeyName KeyBelow(const TKeyName& base, const std::string& subKey,
                  const winrules::CodePage& codePage) {
  TKeyName key = base;
  std::size_t start = 0;
  while (start <= subKey.size()) {
    std::size_t end = codePage.FindFirstOf(subKey, "\\", start);
    if (end == std::string::npos) end = subKey.size();
    // Two separators in a row give end == start, so "A\\\\B\\" below "Software" becomes
    // "Software\\A\\B". An empty subKey leaves the base unchanged.
    if (end > start) {
      if (!key.path.empty()) key.path += '\\';
      key.path += subKey.substr(start, end - start);
    }
    start = end + 1;
  }
  return key;
}

std::string KeyDisplayName(const TKeyName& key) {
  const std::string root = key.root == kHkeyCurrentUser ? "HKCU" : "HKLM";
  return key.path.empty() ? root : root + "\\" + key.path;
}

std::string ValueDisplayName(const TKeyName& key, const std::string& name) {
  return KeyDisplayName(key) + "\\" + (name.empty() ? "(default)" : name);
}

}  // namespace platform::journal
