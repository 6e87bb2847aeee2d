// The name components of a path that Windows reads as a step to the folder
// itself or to its parent. Win32 drops the trailing dots and blanks of a
// name ("a.txt. " is "a.txt"), and the Windows 95 family reads "..." as two
// levels up, so ".. ", "..." and ". ." step where "." and ".." do.
// Callers: the ZIP engine and the package reader (member names), the stub's
// remover (its folder argument), the simulated file system (name trimming).
// The first three drop "." components before they refuse the others.
#pragma once

#include <string>
#include <string_view>

#include "winrules/CodePage.h"

namespace winrules {

// The name as Win32 keeps it: without its trailing dots and blanks.
std::string_view TrimTrailingDotsAndBlanks(std::string_view name);

// True for a component made only of dots and blanks, with at least one dot:
// Windows trims it to ".", ".." or nothing, and each of those leaves the
// name's own folder for itself or a parent. A name that merely starts or
// ends with dots ("..a", "a..") is a plain name.
bool IsDotComponent(std::string_view component);

// True when any component of the path, split at '\' and '/', is a dot
// component: such a path cannot be trusted to stay below the folder it is
// joined to. Split at every such byte, the second bytes of double-byte
// characters included: a dot component under any code page's reading is one
// here too, so a name never passes because of the code page it is read in.
bool HasDotComponent(std::string_view path);

// The path without its components of exactly ".", which name the folder
// they stand in and never lead out of it (archives name members
// ".\readme.txt"): "b\.\c.txt" gives "b\c.txt", ".\" and "." give "", a
// final '\' stays. Split at '\' by character in the code page. Every other
// dot component stays, for HasDotComponent to refuse.
std::string WithoutSelfComponents(std::string_view path,
                                  const CodePage& codePage);

}  // namespace winrules
