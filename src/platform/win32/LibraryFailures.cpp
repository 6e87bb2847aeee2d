// The C++ library's failures, ended in the Windows programs the way an
// uncaught exception would end them: in abort() (TerminateHandler.cpp). The
// programs are built without exceptions, and the library's own copies of
// these functions throw std::bad_alloc, std::length_error and their kin,
// whose classes, the library's older string kind and the run time's
// exception support would come into the programs with them. A program that
// defines these functions keeps the library's copies out of the link;
// should a program come to use one more of them (std::stoi, vector::at,
// ...), the link fails with a duplicate definition. Linked into each
// program with platform_win32_entry.
#include <bits/functexcept.h>

#include <cstdlib>
#include <new>

namespace std {

void __throw_bad_alloc() { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }

}  // namespace std

// Memory without std::bad_alloc: an allocation that fails ends the run.
void* operator new(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) std::abort();
  return memory;
}

// The form that answers a failure with nullptr (std::stable_sort's buffer,
// which then sorts in place): the library's copy catches std::bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
