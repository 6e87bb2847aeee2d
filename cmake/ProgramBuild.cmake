# The Windows programs sarnel and setup are built without exceptions: their
# code returns its failures, and without exceptions neither the unwinder nor
# the run time's exception support nor any unwind table goes into them. No
# source of theirs raises, so in the Windows builds every library they link
# is built this way too, once for both; the host tools and the Windows test
# programs that link those libraries keep exceptions of their own.
#
# Included by the top-level CMakeLists.txt for the Windows builds.

# installer_build_for_programs(TARGET): TARGET compiled the programs' way.
# Static locals go without the thread-safe guard, whose code takes part in
# exception handling: each program runs its logic on one thread. Without
# unwind tables, which referred to every function of an object, a function
# in a section of its own is dropped by the linker's section garbage
# collection when nothing calls it; data keeps one section per object, as in
# a section of its own zero-filled data would take up room in the file.
# Without run-time type information: no code of theirs asks for a type, and
# their classes' type descriptions and the library's code behind them stay
# out. C++20, because before it every std::string member comes from the
# library's instantiation of the whole class (33 KB, and it brings the
# exception support along); from C++20 on only the members a program uses
# are compiled into it.
function(installer_build_for_programs target)
  target_compile_options(${target} PRIVATE
    -fno-exceptions -fno-asynchronous-unwind-tables -fno-threadsafe-statics
    -ffunction-sections -fno-rtti)
  set_target_properties(${target} PROPERTIES CXX_STANDARD 20)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ProgramLayout.cmake)
