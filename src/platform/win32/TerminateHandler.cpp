// What an uncaught exception ends in for the Windows programs: a plain
// abort. The library's default handler prints the exception's demangled
// type name to standard error, which a GUI program doesn't have, and its
// demangler and the formatted output behind it are about 70 KB of each
// program. A program that defines this function keeps the library's copy
// out of the link. Linked into each program with platform_win32_entry.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
