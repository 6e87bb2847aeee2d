// How the journal names registry keys: a root and the names below it, so
// that an undo can reach a key after the handle it was written through is
// closed. Callers: TJournalRegistry and the registry steps.
#pragma once

#include <string>

#include "platform/Platform.h"
#include "winrules/CodePage.h"

namespace platform::journal {

struct TKeyName {
  RegKey root = kHkeyLocalMachine;  // kHkeyLocalMachine or kHkeyCurrentUser
  std::string path;  // names joined by '\', as given; "" for the root itself
};

// The key subKey names below base, read by character in the code page;
// empty names (doubled or final '\') are dropped, as the registry drops them.
TKeyName KeyBelow(const TKeyName& base, const std::string& subKey,
                  const winrules::CodePage& codePage);

// For the log: "HKLM\SOFTWARE\Veltane".
std::string KeyDisplayName(const TKeyName& key);

// For the log: "HKLM\SOFTWARE\Veltane\RunPath"; the default value is
// "(default)".
std::string ValueDisplayName(const TKeyName& key, const std::string& name);

}  // namespace platform::journal
