// The C++ library's range and size failures, ended in the stub the way an
// uncaught exception ends it. The library's own copies throw
// std::length_error and its kin, whose message classes link the library's
// older string kind and its formatting into the program (about 55 KB of
// the stub). Nothing in the stub catches those exceptions, so each already
// ended the run through std::terminate; these do so directly. A program
// that defines these functions keeps the library's copies out of the link;
// should the stub come to use one more of them (std::stoi, vector::at,
// ...), the link fails with a duplicate definition.
// Linked into sarnel.exe only: the setup program catches std::exception.
#include <bits/functexcept.h>

#include <exception>

namespace std {

void __throw_bad_alloc() { std::terminate(); }
void __throw_length_error(const char*) { std::terminate(); }
void __throw_logic_error(const char*) { std::terminate(); }
void __throw_out_of_range_fmt(const char*, ...) { std::terminate(); }

}  // namespace std
