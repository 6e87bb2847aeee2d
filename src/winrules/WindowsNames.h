// Which names Windows can give a file or folder: a pure rule on one name
// (no separators), no platform calls. Used by the package member check: a
// member the setup program could not create is never stored.
#pragma once

#include <string>

#include "winrules/CodePage.h"

namespace winrules {

// Why Windows cannot create a file or folder of this name, as a short
// phrase ("ends in a dot"), or an empty text when it can. Refused: an empty
// name; control characters and < > : " / \ | ? *; a trailing dot or blank,
// which Win32 silently drops (so the file would get another name); and the
// device names CON, PRN, AUX, NUL, COM1-9 and LPT1-9, also with an
// extension, which open the device instead of a file. Read by character in
// the code page: a character's second byte is none of those characters.
std::string UncreatableNameReason(const std::string& name,
                                  const CodePage& codePage);

}  // namespace winrules
