// Which names Windows can give a file or folder: pure rules on one name (a
// single path component), no platform calls.
//
// Callers: the package member check (pak/MemberPath), through it the
// packaging tools, which refuse a package member that Windows would not
// create under its own name.
#pragma once

#include <string>

namespace sysutil {

// Why Windows cannot create a file or folder of this name, as a phrase that
// follows the name in a message ("holds the character '?', ..."), or ""
// when it can. Refused: the empty name; more than 255 characters; control
// characters and < > : " / \ | ? *; a final dot or blank, which Win32 drops
// (so the file would get another name); and the device names CON, PRN,
// AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with or without an extension,
// in any case, which open the device instead of a file.
std::string WindowsNameProblem(const std::string& name);

}  // namespace sysutil
